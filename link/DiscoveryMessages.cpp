/*
 * Builds a failure's Demo Mode box text from translated sentences.
 */
#include "DiscoveryMessages.h"

std::string DemoModeText(const char* failure)
{
    return Tr(failure) + " " + Tr(MSG_APPLICATION_IN_DEMO_MODE);
}
