// Weather that power-ups bring (snow, the flood's fish) and the step that
// runs whenever the player walks into another room.
#pragma once

namespace qh {

void makesnow();
void makefish();
void upRoomChange();

}  // namespace qh
