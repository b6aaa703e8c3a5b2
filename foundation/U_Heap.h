#pragma once

#include <cstddef>

// Sets the heap up for a run that builds a large model of records living to its end: the heap
// grows in large steps, is never given back before the end, and the first stretch of reserve
// bytes is backed by huge pages where the system offers them on request, so that building the
// model costs few page faults. Call it first thing in main; it changes nothing but speed.
void U_prepareHeap(std::size_t reserve);
