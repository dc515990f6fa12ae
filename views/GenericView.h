#pragma once

#include <string>

// The label set of one map: the automatic view of a century or a custom view.
class GenericView {
public:
    GenericView() = default;
    virtual ~GenericView();
    GenericView(GenericView const&) = delete;
    GenericView& operator=(GenericView const&) = delete;

    // Name of the custom view, null for the automatic view of a century. Its
    // address is the custom view's identity.
    std::string* viewName = nullptr;
};
