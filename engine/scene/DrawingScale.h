// How many pixels of a picture make one point of the scene: the content
// scale factor the director was given. Pictures and labels divide their
// pixel sizes by it; labels rasterise their font size times it.
#pragma once

namespace engine {

float drawingContentScale();

}  // namespace engine
