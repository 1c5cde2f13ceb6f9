#include <gtest/gtest.h>
#include "spectrum/fft.h"
TEST(Fft, Placeholder) {}
