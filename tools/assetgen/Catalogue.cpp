// The five atlases and the modules that fill them.
#include "Catalogue.h"

namespace assetgen {

std::vector<AtlasJob> atlases() {
    std::vector<PictureJob> uiMain = hudPictures();
    for (PictureJob& job : commonUiPictures()) uiMain.push_back(std::move(job));
    return {
        {"tex_bead", beadPictures()},
        {"tex_board_grid", boardGridPictures()},
        {"tex_board_misc", boardMiscPictures()},
        {"ui_main", std::move(uiMain)},
        {"ui_effect", effectPictures()},
    };
}

}  // namespace assetgen
