/*
 * Runs fontconfig's set-up and the application icon's decoding each on a std::jthread. The icon's
 * shared future is handed out before its task starts.
 */
#include "StartUpReadAhead.h"

#include <fontconfig/fontconfig.h>

#include <future>

#include "AppIcon.h"

StartUpReadAhead::StartUpReadAhead() : m_fonts([] { FcInit(); }) {}

void StartUpReadAhead::AwaitFonts()
{
    if (m_fonts.joinable())
        m_fonts.join();
}

IconReadAhead::IconReadAhead()
{
    std::packaged_task<IconImages()> decode(DecodeApplicationIcon);
    UseApplicationIconBeingDecoded(decode.get_future().share());
    m_icon = std::jthread(std::move(decode));
}
