#include "platform/gui/FontSystemWarmUp.h"

#if defined(LARKPAGE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

FontSystemWarmUp::FontSystemWarmUp()
{
#if defined(LARKPAGE_HAVE_FONTCONFIG)
    // fontconfig's set-up is safe from any thread; the toolkit's own FcInit() then finds the
    // configuration made.
    reading_ = std::thread([] { FcInit(); });
#endif
}

FontSystemWarmUp::~FontSystemWarmUp()
{
    wait();
}

void FontSystemWarmUp::wait()
{
    if (reading_.joinable())
        reading_.join();
}
