/*
 * Checks the fixed what() text of every pal and internal exception type. It also checks that a pal
 * exception thrown as a heap pointer is caught through the PalException pointer base, and that an
 * internal exception thrown by value matches its InternalException base.
 */
#include <gtest/gtest.h>

#include "pal/internalexception.h"
#include "pal/palexception.h"

namespace {

TEST(PalExceptionTest, TextsAndHierarchy)
{
    struct Case {
        std::exception* e;
        char const* text;
    };
    // Each exception is made with new and deleted after its text is compared.
    Case cases[] = {
        {new pal::PalException::LayerExists(), "Layers names must be unique"},
        {new pal::PalException::FeatureExists(), "Features IDs must be unique within a layer"},
        {new pal::PalException::UnknownFeature(), "Feature not found"},
        {new pal::PalException::ValueNotInRange(), "value not allowed"},
        {new pal::InternalException::Full(), "This set is full..."},
        {new pal::InternalException::Empty(), "This set is empty..."},
        {new pal::InternalException::UnknownGeometry(), "Geometry Type is unknow"},
    };
    for (Case const& c : cases) {
        EXPECT_STREQ(c.text, c.e->what());
        delete c.e;
    }
    // Thrown as pointers, caught through the common base.
    try {
        throw new pal::PalException::LayerExists();
    } catch (pal::PalException* e) {
        EXPECT_STREQ("Layers names must be unique", e->what());
        delete e;
    }
    EXPECT_THROW(throw pal::InternalException::UnknownGeometry(), pal::InternalException);
}

}  // namespace
