#include "platform/Clock.h"

QDateTime Clock::now() const
{
    return pinned_ ? *pinned_ : QDateTime::currentDateTime();
}
