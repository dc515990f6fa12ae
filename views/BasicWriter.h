#pragma once

#include <string>

// Writer of the primitive values of a view file. A record writer calls one
// operation per value in a fixed order; every value, list, optional and
// compound is named by a key that no encoding stores (reading is positional).
//
// Calling order: beginWriteList(key, n), n element records, endWriteList();
// beginWriteOptional(key, present), the value only when present,
// endWriteOptional(). Arrays carry count elements from values.
//
// Failure policy: a writer does not report errors; a write to a failed or full
// stream is lost and the caller checks the stream once it is done.
class BasicWriter {
public:
    virtual ~BasicWriter() = default;

    virtual void writeString(std::string const& key, std::string const& value) = 0;
    virtual void writeInt(std::string const& key, int value) = 0;
    virtual void writeDouble(std::string const& key, double value) = 0;
    virtual void writeFloat(std::string const& key, float value) = 0;
    virtual void writeBoolean(std::string const& key, bool value) = 0;
    virtual void writeChar(std::string const& key, char value) = 0;
    virtual void writeIntArray(std::string const& key, int const* values, int count) = 0;
    virtual void writeDoubleArray(std::string const& key, double const* values, int count) = 0;
    virtual void writeFloatArray(std::string const& key, float const* values, int count) = 0;
    virtual void writeBooleanArray(std::string const& key, bool const* values, int count) = 0;
    virtual void beginWriteList(std::string const& key, int count) = 0;
    virtual void endWriteList() = 0;
    virtual void beginWriteOptional(std::string const& key, bool present) = 0;
    virtual void endWriteOptional() = 0;
    virtual void beginWriteCompound(std::string const& key) = 0;
    virtual void endWriteCompound() = 0;
};
