#pragma once

#include <algorithm>
#include <cstddef>
#include <istream>
#include <string>

// What the text and the binary reader share over a borrowed input stream:
// the failure state of BasicReader (a structural fault is the stream's
// failbit, a refusal a flag of its own), the markers that neither encoding
// stores, and taking a counted run of bytes. Values is the layer that reads
// the atlas's own value types (the Default layer, or OrvantisReader itself
// where the encoding has layouts of its own). The stream must outlive the
// reader.
template <class Values>
class StreamOrvantisReader : public Values {
public:
    explicit StreamOrvantisReader(std::istream& stream) : stream(stream) {}

    bool canRead() const override {
        return stream.good() && stream.peek() != std::istream::traits_type::eof();
    }
    void endReadList() override {}
    void endReadOptional() override {}
    void beginReadCompound(std::string const&) override {}
    void endReadCompound() override {}

    bool hasFailed() const override { return refused || stream.fail(); }
    void refuse() override { refused = true; }
    void clearRefusal() override { refused = false; }
    void fail() override { stream.setstate(std::ios::failbit); }
    std::streampos tellg() override { return stream.tellg(); }

protected:
    // Reads count bytes; fails the stream when fewer remain.
    bool take(char* bytes, std::size_t count) {
        if (stream.fail()) return false;
        stream.read(bytes, static_cast<std::streamsize>(count));
        if (static_cast<std::size_t>(stream.gcount()) != count) {
            fail();
            return false;
        }
        return true;
    }
    // The n bytes of a string whose length was read; empty when the stream
    // fails. Taken a chunk at a time, so that a false length costs no memory.
    void takeString(std::size_t n, std::string& value) {
        value.clear();
        char chunk[STRING_CHUNK];
        while (n > 0) {
            std::size_t wanted = std::min(n, STRING_CHUNK);
            if (!take(chunk, wanted)) {
                value.clear();
                return;
            }
            value.append(chunk, wanted);
            n -= wanted;
        }
    }
    // A string's value ends at its first zero byte.
    static void cutAtZero(std::string& value) {
        std::size_t zero = value.find('\0');
        if (zero != std::string::npos) value.resize(zero);
    }

    std::istream& stream;

private:
    static constexpr std::size_t STRING_CHUNK = 4096;

    bool refused = false;
};
