// A short line for the player over whatever screen is up ("Not available on
// this device", where a shared picture went): a framed text low on the
// screen that fades in, stays a moment and fades out. A new one replaces
// the one still showing.
#pragma once

#include <string>

namespace engine {
class Node;
}

constexpr int MESSAGE_TOAST_TAG = 7100;
constexpr float MESSAGE_TOAST_TIME = 2.5f;  // in, shown, out

void ShowMessageToast(const std::string& strText);
// The toast on the screen now, or null.
engine::Node* GetMessageToast();
