#pragma once

#include <ostream>
#include <string>

// What the text and the binary writer share over a borrowed output stream:
// the stream, and the markers that neither encoding stores. Values is the
// layer that writes the atlas's own value types (the Default layer, or
// OrvantisWriter itself where the encoding has layouts of its own). The
// stream must outlive the writer; the caller flushes, closes and checks it.
template <class Values>
class StreamOrvantisWriter : public Values {
public:
    explicit StreamOrvantisWriter(std::ostream& stream) : stream(stream) {}

    void endWriteList() override {}
    void endWriteOptional() override {}
    void beginWriteCompound(std::string const&) override {}
    void endWriteCompound() override {}

protected:
    std::ostream& stream;
};
