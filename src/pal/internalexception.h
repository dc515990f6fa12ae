#pragma once

#include <exception>

namespace pal {

// Internal failures of the engine, thrown by value. Full and Empty come from
// PriorityQueue, which its one user sizes so that they cannot occur.
// UnknownGeometry leaves splitGeom (and Layer::registerFeature) on an
// unsupported geometry type; the labelling worker that registers features
// must catch it (catch (pal::InternalException const&) or std::exception
// const&), so that it never leaves the thread.
class InternalException : public std::exception {
public:
    class Full;
    class Empty;
    class UnknownGeometry;

    char const* what() const noexcept override { return "label engine internal failure"; }
};

class InternalException::Full : public InternalException {
public:
    char const* what() const noexcept override { return "This set is full..."; }
};

class InternalException::Empty : public InternalException {
public:
    char const* what() const noexcept override { return "This set is empty..."; }
};

class InternalException::UnknownGeometry : public InternalException {
public:
    char const* what() const noexcept override { return "Geometry Type is unknow"; }
};

}  // namespace pal
