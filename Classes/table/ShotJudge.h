#pragma once
// What the shot controller asks of the game mode in play: who the local
// human player is (whose turn ends at the strike), and the judging of each
// shot once every ball rests.

class Shooter;

class ShotJudge {
public:
    // Once per shot, after power and spin are back at zero and ball in hand
    // is cleared; reads and then resets the shot record.
    virtual void judgeShot() = 0;
    // Null when no player of the mode is the local human.
    virtual Shooter* getLocalHumanPlayer() = 0;

protected:
    ~ShotJudge() = default;
};
