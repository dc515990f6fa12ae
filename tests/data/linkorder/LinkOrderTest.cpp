// Linked with the system SQLite before SQLCipher on purpose: the start-up check
// must notice that the library in use is not the one the atlas was built with.
#include <gtest/gtest.h>

#include <string>

#include "data/SpatialiteReader.h"

TEST(SqlCipherLibrary, WrongLinkOrderIsDetected) {
    std::string problem;
    EXPECT_FALSE(SpatialiteReader::checkSqlCipher(problem));
    EXPECT_NE(std::string::npos, problem.find("link order")) << problem;
}
