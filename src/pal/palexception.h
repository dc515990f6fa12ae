#pragma once

#include <exception>

namespace pal {

// Misuse of the engine's interface. Thrown as a pointer to a new object
// (throw new PalException::LayerExists()); the catcher owns and deletes it.
// Pal and Layer throw them to their direct caller only; in the atlas that
// caller is the labelling worker, which must catch them (catch
// (pal::PalException* e) or std::exception*) and delete them before its
// thread function returns.
class PalException : public std::exception {
public:
    class LayerExists;
    class FeatureExists;
    class UnknownFeature;
    class ValueNotInRange;

    char const* what() const noexcept override { return "label engine misuse"; }
};

class PalException::LayerExists : public PalException {
public:
    char const* what() const noexcept override { return "Layers names must be unique"; }
};

class PalException::FeatureExists : public PalException {
public:
    char const* what() const noexcept override { return "Features IDs must be unique within a layer"; }
};

class PalException::UnknownFeature : public PalException {
public:
    char const* what() const noexcept override { return "Feature not found"; }
};

class PalException::ValueNotInRange : public PalException {
public:
    char const* what() const noexcept override { return "value not allowed"; }
};

}  // namespace pal
