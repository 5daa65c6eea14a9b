// Precompiled for the test programs: the common set and GoogleTest.
#pragma once

#include "common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
