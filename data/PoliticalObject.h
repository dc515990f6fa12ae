#pragma once

#include <string>

class PoliticalDataVisitor;

// Object types answered by getType.
const int POLITICAL_OBJECT_TERRITORY = 0;
const int POLITICAL_OBJECT_CITY = 1;
const int POLITICAL_OBJECT_ENTITY = 2;

// Base of every object of the political model.
class PoliticalObject {
public:
    virtual ~PoliticalObject() = default;

    virtual void accept(PoliticalDataVisitor& visitor, int level) = 0;
    virtual std::string getDescription() const = 0;
    virtual int getType() const = 0;

    // The object id that view files store; empty for objects that have none.
    std::string const& getId() const { return id; }

    // A type letter and the number right-aligned in 10 characters filled with fill.
    static std::string formatId(char letter, unsigned int number, char fill = '0');

protected:
    std::string id;
};
