/*
 * Frees what the record still owns; fields a taker set to null are skipped.
 */
#include "pal/feat.h"

#include "pal/pointset.h"

namespace pal {

Feat::~Feat()
{
    delete[] x;
    delete[] y;
    if (holes) {
        for (int i = 0; i < holeCount; ++i)
            delete holes[i];
        delete[] holes;
    }
}

}  // namespace pal
