/*
 * Defines the one shared quit flag, which starts out lowered.
 */
#include "play/quit_request.h"

uint8_t quitRequested = 0;
