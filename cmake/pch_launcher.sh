#!/bin/sh
# Runs the compile of a precompiled header (the rest of the command line: the cache's launcher and
# the compiler) with the last build's .gch removed first. ccache keys a compile that finds a .gch
# beside a header it includes on that .gch, so a header compiled over its old .gch would miss the
# cache in every tree that builds it again and give its sources a .gch no other tree has.
prev=""
for arg in "$@"; do
    [ "$prev" = "-o" ] && rm -f -- "$arg"
    prev=$arg
done
exec "$@"
