#!/bin/sh
# Starts a long suite (a road through the program's screens, minutes of
# processor time): with ZOLVANI_LONG_SUITE_REPEAT set, the suite runs that
# many times instead of what GTEST_REPEAT asks. scripts/test says why CI runs
# them once.
exec "$@" ${ZOLVANI_LONG_SUITE_REPEAT:+--gtest_repeat=$ZOLVANI_LONG_SUITE_REPEAT}
