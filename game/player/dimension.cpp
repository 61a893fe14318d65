/*
 * One flag decides which of two objects is active; missing entries are skipped.
 */
#include "game/player/dimension.h"

#include "engine/io/register.h"

namespace vx {

void Dimension::Awake() {
    // The switch below flips this to true, which shows the first layer.
    _currentDimension = false;
    SwitchDimension();
}

void Dimension::SwitchDimension() {
    _currentDimension = !_currentDimension;
    if (_dimensions.size() > 0 && _dimensions[0]) _dimensions[0]->SetActive(_currentDimension);
    if (_dimensions.size() > 1 && _dimensions[1]) _dimensions[1]->SetActive(!_currentDimension);
}

VX_COMPONENT(Dimension)

}  // namespace vx
