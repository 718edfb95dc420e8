/*
 * Holds one continuous scenario that takes the module through several ways a match can end. State
 * carries over from block to block: the clicks and the party line stay in force until something
 * changes them, so moving a block can change what later ones show.
 */
#include "Demo.h"

namespace workbench {

const char* const kDemoScenario =
    R"(# A few matches ending, with Quillmere's default settings unless said otherwise.

# A ranked match ends: queue again at once, then straight into freeplay.
game online playlist=11 ranked=1
event match-ended
wait 2

# Training on another map: Quillmere remembers it for the next freeplay launch.
console unreal_command start Park_Night_P?Game=TAGame.GameInfo_Tutorial_TA?GameTags=Freeplay
wait 60

# A casual match where the other team withdraws the forfeit vote: leave, queue 0.1 s later.
game online playlist=2 ranked=0
forfeit 0
wait 2

# Ranked again, with the delay that lets the rating update, and to the menus this time.
click Delay leave in order for MMR to update (goal replays will play at the end of matches)
click Launch freeplay on game end
game online playlist=13 ranked=1
event match-ended
wait 1

# In a party as a member: leave, but never queue for the party.
party member
game online playlist=10 ranked=1
event match-ended
wait 1

# A private match is left alone by default; the key binding refuses until the match ends.
party none
game online playlist=6 ranked=0
console leaveMatch
event match-ended
console leaveMatch
wait 1

# Switch the whole plugin off and on again.
console toggleQuillmere
game online playlist=11 ranked=1
event match-ended
console toggleQuillmere
)";

} // namespace workbench
