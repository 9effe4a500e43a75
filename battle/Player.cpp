/*
 * Publishes the most recently awakened hero through one static pointer.
 */
#include "battle/Player.h"

Player* Player::instance = nullptr;

Player::Player() = default;

Player::~Player() {
    // If a later hero has taken the pointer, it stays.
    if (instance == this) instance = nullptr;
}

void Player::Awake() { instance = this; }

void Player::OnDestroy() {
    if (instance == this) instance = nullptr;
}
