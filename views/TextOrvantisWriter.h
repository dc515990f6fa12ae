#pragma once

#include <iosfwd>

#include "views/DefaultOrvantisWriter.h"
#include "views/StreamOrvantisWriter.h"

// The text encoding of view files (format version 2): one value per line, a
// one-letter type tag followed at once by the value, ended by a newline.
//
//   s<length>  then the string's bytes as they are and a newline
//   i<int>  d<double>  f<float>  b1|b0  c<char>
//   z<count>, y<count>, w<count>, u<count>: int, double, float and boolean
//               arrays, then one untagged line per element
//   l<count>   start of a list;  o1|o0 start of an optional
//
// Doubles and floats are written in the general notation with 6 significant
// digits ("0.5", "1234.57", "1.23457e+06", "1.23e-05"), always with a decimal
// point, whatever the process's C or C++ locale.
//
// The stream is borrowed and must outlive the writer. Lines go to the stream's
// buffer as they come; the caller flushes or closes the stream and checks it
// (one flush per line would cost a system call per value).
class TextOrvantisWriter : public StreamOrvantisWriter<DefaultOrvantisWriter> {
public:
    explicit TextOrvantisWriter(std::ostream& stream) : StreamOrvantisWriter(stream) {}

    void writeString(std::string const& key, std::string const& value) override;
    void writeInt(std::string const& key, int value) override;
    void writeDouble(std::string const& key, double value) override;
    void writeFloat(std::string const& key, float value) override;
    void writeBoolean(std::string const& key, bool value) override;
    void writeChar(std::string const& key, char value) override;
    void writeIntArray(std::string const& key, int const* values, int count) override;
    void writeDoubleArray(std::string const& key, double const* values, int count) override;
    void writeFloatArray(std::string const& key, float const* values, int count) override;
    void writeBooleanArray(std::string const& key, bool const* values, int count) override;
    void beginWriteList(std::string const& key, int count) override;
    void beginWriteOptional(std::string const& key, bool present) override;

private:
    void line(char tag, long long value);
    void line(char tag, double value);
};
