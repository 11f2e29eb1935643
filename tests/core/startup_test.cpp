#include "core/startup.h"

#include <gtest/gtest.h>

TEST(Startup, LinksTheGame) { SUCCEED(); }
