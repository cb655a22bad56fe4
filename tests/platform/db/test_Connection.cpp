/*
 * Checks that db::isRemote tells a host prefix from a plain local path.
 */
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

TEST(Names, RemoteOrLocal) {
    EXPECT_TRUE(db::isRemote("serwer:/var/lib/hotel.fdb"));
    EXPECT_TRUE(db::isRemote("127.0.0.1:/data/hotel.fdb"));
    EXPECT_TRUE(db::isRemote("127.0.0.1/3051:/data/hotel.fdb"));
    EXPECT_FALSE(db::isRemote("/home/hotel/hotel.fdb"));
    // A drive letter's colon must not read as a host.
    EXPECT_FALSE(db::isRemote("C:\\Hotel\\hotel.fdb"));
    EXPECT_FALSE(db::isRemote("hotel.fdb"));
}

}  // namespace
