#pragma once

#include <string>

#include "data/GeometricalFeature.h"
#include "data/Language.h"

class Name;

// A named sea part of one slice; its shape is its labelling geometry.
class LabelizedSea : public GeometricalFeature {
public:
    LabelizedSea(int year, char partId);

    // The Language 2 name, null when none.
    virtual Name* getDefaultName() const;

    int getYear() const { return year; }
    char getPartId() const { return partId; }
    std::string const& getId() const { return id; }
    Name* getName(Language language) const;
    // Names are not owned.
    void setName(Language language, Name* name);

private:
    int year;
    char partId;
    std::string id;
    Name* names[LANGUAGE_COUNT];
};
