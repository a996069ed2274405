// The three bosses of the final room.
#pragma once

namespace qh {

void makebosses();  // once at start-up
void drawUpBoss();  // the boss pass of one frame, level 6 only
void moveboss();
void bossdeath();   // the chosen boss has fallen below 1 hit point: end the run

}  // namespace qh
