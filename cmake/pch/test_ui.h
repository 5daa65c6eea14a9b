// Precompiled for the test programs of screens: the screens' set and GoogleTest.
#pragma once

#include "ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
