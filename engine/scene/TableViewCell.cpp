/*
 * Makes cells that are autoreleased and start without an index.
 */
#include "engine/scene/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

}  // namespace engine
