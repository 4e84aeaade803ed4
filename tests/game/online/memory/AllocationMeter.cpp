// The engine's tests' meter, for this folder's executable alone.
#include "engine/render/memory/AllocationMeter.cpp"
