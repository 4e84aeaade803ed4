// One free rectangle of the navigation mesh, with its neighbours and the
// doors toward them. Rectangles are built once per board (see
// CTrackUserData::GenerateNavigationMesh) and searched by A*.
#pragma once

#include <cstdint>
#include <vector>

#include "board_model/BoardTypes.h"

class CNavigationMesh {
public:
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;  // 0: absorbed by a merge, awaiting removal
    int16_t height = 0;
    int16_t centreX = 0;
    int16_t centreY = 0;
    std::vector<CNavigationMesh*> vecNeighbour;
    std::vector<SIntRect> vecDoor;  // one per neighbour; width 0 when there is no door
    int16_t regionLabel = -1;

    void Initialize(int nX, int nY, int nWidth, int nHeight);
    bool IsEmpty() const { return width == 0; }
    bool Contains(int nX, int nY) const { return nX >= x && nX < x + width && nY >= y && nY < y + height; }

    // Absorbs a horizontally or vertically adjacent rectangle of the same
    // span; the absorbed one (this or other) is left empty.
    bool TryMergeWithOther(CNavigationMesh& other);
    // When the obstacle overlaps this rectangle, appends the pieces of this
    // rectangle outside it to pieces and returns true.
    bool TryDivideAndConquer(const CNavigationMesh& obstacle, std::vector<CNavigationMesh*>& pieces) const;
    bool TryAttachAsNeighbour(CNavigationMesh& other);
    void BuildDoorToNeighbours();
    void TryBroadcastRegionLabel(short label);
    // The strip of this rectangle's cells that faces the neighbour.
    bool GetEntryRectangle(const CNavigationMesh* pNeighbour, SIntRect& door) const;

private:
    void UpdateCentre();
};
