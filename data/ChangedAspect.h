#pragma once

// The kind of a change. Aspects are static objects compared by address, never by id.
struct ChangedAspect {
    int id;
};
