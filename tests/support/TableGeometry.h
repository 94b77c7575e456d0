#pragma once
// The table every table test plays on: the default TableSpec, 992 x 492 px.

#include "foundation/GameUtils.h"

constexpr TableSpec kTestTable{};
constexpr float kBallRadius = kTestTable.ballRadius;
