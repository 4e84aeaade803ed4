// CKeyData: the key holder. At construction it hands the engine's texture
// container support the 128-bit key of the packed textures (a build
// setting in config/PersistenceKeys.h).
#pragma once

class CKeyData {
public:
    CKeyData();
    CKeyData(const CKeyData&) = delete;
    CKeyData& operator=(const CKeyData&) = delete;
};
