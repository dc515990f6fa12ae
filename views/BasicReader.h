#pragma once

#include <string>

// Reader of the primitive values of a view file. Reading is positional: the
// caller asks for exactly the values the writer was given, in the same order
// (keys are not stored; beginReadCompound is the one reader that gets one).
// Array readers are given the element count by the caller.
//
// Failure policy. View files are outside input, so every read is checked:
// - A structural fault (the end of the input inside a value, a number that
//   does not parse, a negative or oversized string length or list count, a
//   string not followed by its terminator) fails the stream: this read and
//   every later one give zero, false or an empty string, and canRead() turns
//   false, so nothing after the fault is taken for data.
// - A value that is read whole but lies outside its type (a number that is
//   not finite, an enumeration value out of range, a boolean other than 0 or
//   1) is refused: the read gives a harmless default, the position stays
//   right, and the record that holds it counts as damaged.
// hasFailed() tells either since construction or the last clearRefusal(); a
// record reader calls clearRefusal() before a record, reads it whole, and
// commits it only when hasFailed() is still false. A record reader marks its
// own refusals (a year outside the centuries, a zoom outside the map's limits)
// with refuse(), and fails the stream with fail() when it cannot find the end
// of a record. Nothing is written to the diagnostics here: the record reader
// reports what it drops.
class BasicReader {
public:
    // Longest string a view file may hold; nothing longer was ever written
    // by the atlas (names, label texts and ids).
    static constexpr int MAX_STRING_LENGTH = 1 << 20;
    // Most elements a list may announce. Memory is never reserved from a
    // count: elements are read one by one, so a false count fails at the end
    // of the input.
    static constexpr int MAX_LIST_COUNT = 1 << 24;

    virtual ~BasicReader() = default;

    // More input is available and the stream has not failed.
    virtual bool canRead() const = 0;
    virtual void readString(std::string& value) = 0;
    virtual void readInt(int& value) = 0;
    virtual void readDouble(double& value) = 0;
    virtual void readFloat(float& value) = 0;
    virtual void readBoolean(bool& value) = 0;
    virtual void readChar(char& value) = 0;
    virtual void readIntArray(int* values, int count) = 0;
    virtual void readDoubleArray(double* values, int count) = 0;
    virtual void readFloatArray(float* values, int count) = 0;
    virtual void readBooleanArray(bool* values, int count) = 0;
    // Number of elements that follow; 0 on failure.
    virtual int beginReadList() = 0;
    virtual void endReadList() = 0;
    // Whether the value follows; false on failure.
    virtual bool beginReadOptional() = 0;
    virtual void endReadOptional() = 0;
    virtual void beginReadCompound(std::string const& key) = 0;
    virtual void endReadCompound() = 0;

    // The stream failed, or a value was refused since the last clearRefusal().
    virtual bool hasFailed() const = 0;
    // Marks the record being read as damaged; the position stays right.
    virtual void refuse() = 0;
    // Forgets refusals (not a failed stream) before the next record.
    virtual void clearRefusal() = 0;
    // Fails the stream: nothing more is read from it.
    virtual void fail() = 0;
};
