/*
 * Checks the observer links: an Observer registers with one or more Observables, and notify calls
 * each registered observer's update with the source and the aspect pointer. Every Recorder appends
 * its name to the shared journal, which SetUp clears, so each test reads the call order as a
 * string. Cases cover duplicate registration, destroying either side first and copying. They also
 * cover observers added or destroyed while a notify walk runs, and a notify nested inside another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/Observable.h"
#include "data/Observer.h"

namespace {

std::string journal;

struct Recorder : Observer {
    explicit Recorder(std::string name) : name(std::move(name)) {}
    // Besides logging its name, update keeps the last source and aspect so tests can check which
    // model and which aspect object arrived.
    void update(Observable* source, const ChangedAspect* aspect) override {
        journal += name;
        lastSource = source;
        lastAspect = aspect;
        if (onUpdate) onUpdate();
    }
    std::string name;
    Observable* lastSource = nullptr;
    const ChangedAspect* lastAspect = nullptr;
    std::function<void()> onUpdate;
};

// Both aspects carry the id 7, so a test can tell that the exact pointer passed to notify arrives,
// not merely an equal id.
const ChangedAspect ASPECT_A = {7};
const ChangedAspect ASPECT_B = {7};

class ObservableTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(ObservableTest, NotifiesInRegistrationOrderOnce) {
    Observable model;
    Recorder a("A"), b("B"), c("C");
    a.observe(model);
    b.observe(model);
    c.observe(model);
    // Registering B a second time adds no second call, and the order stays that of first
    // registration.
    b.observe(model);
    model.notify(&ASPECT_A);
    EXPECT_EQ("ABC", journal);
    EXPECT_EQ(&ASPECT_A, a.lastAspect);
    EXPECT_NE(&ASPECT_B, a.lastAspect);  // same id, another aspect
}

TEST_F(ObservableTest, SourceTellsTwoModelsApart) {
    Observable m1, m2;
    Recorder a("A");
    a.observe(m1);
    a.observe(m2);
    m2.notify(&ASPECT_A);
    // One observer watching two models learns which one called it only from the source pointer.
    EXPECT_EQ(&m2, a.lastSource);
    m1.notify(&ASPECT_A);
    EXPECT_EQ(&m1, a.lastSource);
}

TEST_F(ObservableTest, EitherSideMayBeDestroyedFirst) {
    Observable m1;
    Recorder a("A");
    {
        Recorder b("B");
        b.observe(m1);
        a.observe(m1);
    }
    // B was destroyed at the end of the block, so this notify calls only A.
    m1.notify(&ASPECT_A);
    EXPECT_EQ("A", journal);

    auto m2 = std::make_unique<Observable>();
    a.observe(*m2);
    // Destroying the model also removes it from A's list, which leaves A watching m1 alone.
    m2.reset();
    EXPECT_EQ(1u, a.getObservables().size());
    EXPECT_EQ(1u, m1.getObservers().size());
}

TEST_F(ObservableTest, CopyHasNoObservers) {
    Observable model;
    Recorder a("A");
    a.observe(model);
    Observable copy(model);
    // The copy starts with an empty observer list, so notifying it calls nobody, while A stays
    // registered with the original only.
    EXPECT_TRUE(copy.getObservers().empty());
    copy.notify(&ASPECT_A);
    EXPECT_EQ("", journal);
}

TEST_F(ObservableTest, WalkSurvivesChangesDuringUpdate) {
    Observable model;
    Recorder a("A"), c("C"), late("L");
    auto b = std::make_unique<Recorder>("B");
    auto d = std::make_unique<Recorder>("D");
    a.observe(model);
    b->observe(model);
    c.observe(model);
    d->observe(model);
    // B destroys itself and D while it is being called; C joins a late observer.
    b->onUpdate = [&] { d.reset(); b.reset(); };
    c.onUpdate = [&] { late.observe(model); };
    model.notify(&ASPECT_A);
    // D, destroyed by B before its turn, is skipped, and the late observer that C added is still
    // called in the same walk.
    EXPECT_EQ("ABCL", journal);
}

TEST_F(ObservableTest, NestedNotifyRunsToItsEndFirst) {
    Observable outer, inner;
    Recorder relay("R"), x("X"), y("Y");
    relay.observe(outer);
    y.observe(outer);
    x.observe(inner);
    relay.onUpdate = [&] { inner.notify(&ASPECT_B); };
    outer.notify(&ASPECT_A);
    // X runs inside R's update, before the outer walk goes on to Y.
    EXPECT_EQ("RXY", journal);
}

}  // namespace
