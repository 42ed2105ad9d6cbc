/*
 * Takes placement values out of a matrix's columns and turns date-times into Unix seconds. The
 * functions keep no state, but the local-time overload depends on the process's time zone through
 * mktime.
 */
#include "foundation/MatrixExtensions.h"

#include <ctime>

namespace MatrixExtensions {

engine::Vector3 ExtractPosition(const engine::Matrix4x4& m) { return engine::Vector3(m[3]); }

engine::Quaternion ExtractRotation(const engine::Matrix4x4& m) {
    return engine::Quaternions::LookRotation(engine::Vector3(m[2]), engine::Vector3(m[1]));
}

engine::Vector3 ExtractScale(const engine::Matrix4x4& m) {
    // Lengths carry no sign, so a mirrored axis comes out positive.
    return {glm::length(m[0]), glm::length(m[1]), glm::length(m[2])};
}

std::int64_t ToUnixSeconds(std::chrono::sys_seconds dateTime) { return dateTime.time_since_epoch().count(); }

std::int64_t ToUnixSeconds(std::chrono::local_seconds dateTime) {
    using namespace std::chrono;
    // Rounds down to midnight, also before 1970, so the remainder is a non-negative time of day.
    const auto days = floor<std::chrono::days>(dateTime);
    const year_month_day date{days};
    const hh_mm_ss time{dateTime - days};
    std::tm tm{};
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    tm.tm_year = int(date.year()) - 1900;
    tm.tm_mon = int(unsigned(date.month())) - 1;
    tm.tm_mday = int(unsigned(date.day()));
    tm.tm_hour = int(time.hours().count());
    tm.tm_min = int(time.minutes().count());
    tm.tm_sec = int(time.seconds().count());
    tm.tm_isdst = -1;  // let the zone decide
    return std::int64_t(std::mktime(&tm));
}

}  // namespace MatrixExtensions
