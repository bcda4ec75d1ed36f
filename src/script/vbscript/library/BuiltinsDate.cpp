// The date and time functions. A date is a Double of days since 30 December 1899 whose fraction is the time of
// day; before that day the whole part counts backwards while the fraction still counts forwards (-1.25 is
// 29 December 1899, 06:00), so arithmetic happens on a plain "real" day count and converts back.
#include "script/vbscript/library/LibraryHelpers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vbs {
namespace {
using namespace lib;

constexpr double SecondsPerDay = 86400.0;
const QDate Epoch(1899, 12, 30);

// The serial as a continuous day count (and back).
double realDays(double serial) {
    if (serial >= 0) return serial;
    const double whole = std::trunc(serial);
    return whole + std::fabs(serial - whole);
}
double serialFromReal(double real) {
    if (real >= 0) return real;
    const double whole = std::floor(real);
    const double fraction = real - whole;
    return fraction == 0 ? whole : whole - fraction;
}

// Whole seconds since the epoch of a serial date, rounded to the second as VBScript shows times.
std::int64_t epochSeconds(double serial) {
    return std::int64_t(std::llround(realDays(serial) * SecondsPerDay));
}
double serialFromSeconds(std::int64_t seconds) {
    return serialFromReal(double(seconds) / SecondsPerDay);
}

QDate dayOf(double serial) {
    return Epoch.addDays(std::int64_t(std::floor(double(epochSeconds(serial)) / SecondsPerDay)));
}
int secondOfDay(double serial) {
    const std::int64_t s = epochSeconds(serial) % 86400;
    return int(s < 0 ? s + 86400 : s);
}

double checkedSerial(double serial) {
    if (!(serial >= -657434.0 && serial < 2958466.0)) raise(Err::InvalidCall);
    return serial;
}

// A date argument; Null gives nothing so the caller returns Null.
std::optional<double> dateOrNull(Context& c, Args a, std::size_t i) {
    const Value v = arg::value(c, a, i);
    if (v.isNull()) return std::nullopt;
    return v.toDate();
}

// The first day of the week argument: 0 means the system's (Sunday here), 1..7 vbSunday..vbSaturday.
int firstDayArg(Context& c, Args a, std::size_t i) {
    if (!arg::given(a, i)) return 1;
    const std::int32_t d = arg::longValue(c, a, i);
    if (d < 0 || d > 7) raise(Err::InvalidCall);
    return d == 0 ? 1 : d;
}

// Weekday 1..7 of a day counted from the given first day (1 = Sunday).
int weekdayOf(const QDate& day, int firstDay) {
    const int sundayBased = day.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
    return (sundayBased - firstDay + 7) % 7 + 1;
}

Value fnNow(Context&, Args) {
    const QDateTime now = QDateTime::currentDateTime();
    return Value::date(dateSerial(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}
Value fnDate(Context&, Args) {
    return Value::date(dateSerial(QDate::currentDate(), QTime()));
}
Value fnTime(Context&, Args) {
    const QTime now = QTime::currentTime();
    return Value::date(dateSerial(Epoch, QTime(now.hour(), now.minute(), now.second())));
}
// Timer: seconds since midnight with hundredths, as a Single.
Value fnTimer(Context&, Args) {
    return Value::single(float(QTime::currentTime().msecsSinceStartOfDay() / 10) / 100.0f);
}

// DateSerial(year, month, day): months and days outside their range carry into the next unit; two-digit years
// are read as CDate reads them, 0..29 as 2000..2029 and 30..99 as 1930..1999.
Value fnDateSerial(Context& c, Args a) {
    for (std::size_t k = 0; k < 3; ++k)
        arg::notNull(a, k);
    std::int64_t year = arg::longValue(c, a, 0);
    const std::int64_t month = arg::longValue(c, a, 1);
    const std::int64_t day = arg::longValue(c, a, 2);
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    const std::int64_t months = year * 12 + (month - 1);
    const std::int64_t y = months >= 0 ? months / 12 : (months - 11) / 12;
    const int m = int(months - y * 12) + 1;
    if (y < 100 || y > 9999) raise(Err::InvalidCall);
    const QDate first(int(y), m, 1);
    const double real = double(Epoch.daysTo(first)) + double(day - 1);
    return Value::date(checkedSerial(serialFromReal(real)));
}

// TimeSerial(hour, minute, second): the time, parts outside their range carrying over (into other days too).
Value fnTimeSerial(Context& c, Args a) {
    for (std::size_t k = 0; k < 3; ++k)
        arg::notNull(a, k);
    const std::int64_t seconds = std::int64_t(arg::longValue(c, a, 0)) * 3600 +
                                 std::int64_t(arg::longValue(c, a, 1)) * 60 + arg::longValue(c, a, 2);
    return Value::date(checkedSerial(serialFromSeconds(seconds)));
}

// DateValue / TimeValue(text or date): the date part or the time part.
Value fnDateValue(Context& c, Args a) {
    arg::notNull(a, 0);
    const double serial = arg::value(c, a, 0).toDate();
    return Value::date(double(Epoch.daysTo(dayOf(serial))));
}
Value fnTimeValue(Context& c, Args a) {
    arg::notNull(a, 0);
    const double serial = arg::value(c, a, 0).toDate();
    return Value::date(secondOfDay(serial) / SecondsPerDay);
}

// Year, Month, Day, Hour, Minute, Second, Weekday: one part of a date as an Integer; Null gives Null.
template <int (*Part)(double)> Value datePart(Context& c, Args a) {
    const auto serial = dateOrNull(c, a, 0);
    if (!serial) return Value::null();
    return Value::integer(std::int16_t(Part(*serial)));
}
int yearOf(double s) {
    return dayOf(s).year();
}
int monthOf(double s) {
    return dayOf(s).month();
}
int dayOfMonth(double s) {
    return dayOf(s).day();
}
int hourOf(double s) {
    return secondOfDay(s) / 3600;
}
int minuteOf(double s) {
    return secondOfDay(s) / 60 % 60;
}
int secondOf(double s) {
    return secondOfDay(s) % 60;
}

Value fnWeekday(Context& c, Args a) {
    const int firstDay = firstDayArg(c, a, 1);
    const auto serial = dateOrNull(c, a, 0);
    if (!serial) return Value::null();
    return Value::integer(std::int16_t(weekdayOf(dayOf(*serial), firstDay)));
}

// WeekdayName(weekday[, abbreviate[, firstDayOfWeek]]): the day's name in the user's language.
Value fnWeekdayName(Context& c, Args a) {
    arg::notNull(a, 0);
    const std::int32_t n = arg::longValue(c, a, 0);
    const bool shortName = arg::boolean(c, a, 1, false);
    const int firstDay = firstDayArg(c, a, 2);
    if (n < 1 || n > 7) raise(Err::InvalidCall);
    const int sundayBased = (n - 1 + firstDay - 1) % 7 + 1; // 1 = Sunday
    const int qtDay = sundayBased == 1 ? 7 : sundayBased - 1;
    QString name = QLocale().dayName(qtDay, shortName ? QLocale::ShortFormat : QLocale::LongFormat);
    if (name.endsWith(u'.')) name.chop(1); // Windows abbreviates without a dot ("Mo", not "Mo.")
    return name;
}

// MonthName(month[, abbreviate]): the month's name in the user's language.
Value fnMonthName(Context& c, Args a) {
    arg::notNull(a, 0);
    const std::int32_t n = arg::longValue(c, a, 0);
    const bool shortName = arg::boolean(c, a, 1, false);
    if (n < 1 || n > 12) raise(Err::InvalidCall);
    const QLocale locale;
    if (shortName && locale.language() == QLocale::German) {
        // The German abbreviations of the Windows format, three letters each ("Mrz", not "März").
        static const char* const german[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                             "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
        return QString::fromLatin1(german[n - 1]);
    }
    QString name = locale.monthName(n, shortName ? QLocale::ShortFormat : QLocale::LongFormat);
    if (name.endsWith(u'.')) name.chop(1);
    return name;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// The interval argument of DateAdd, DateDiff and DatePart ("yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s").
Interval intervalArg(Context& c, Args a, std::size_t i) {
    arg::notNull(a, i);
    const QString name = arg::string(c, a, i).toLower();
    static const std::pair<const char16_t*, Interval> names[] = {
        {u"yyyy", Interval::Year}, {u"q", Interval::Quarter}, {u"m", Interval::Month}, {u"y", Interval::DayOfYear},
        {u"d", Interval::Day},     {u"w", Interval::Weekday}, {u"ww", Interval::Week}, {u"h", Interval::Hour},
        {u"n", Interval::Minute},  {u"s", Interval::Second},
    };
    for (const auto& [text, interval] : names)
        if (name == QStringView(text)) return interval;
    raise(Err::InvalidCall);
}

// Adds months, keeping the time and clamping the day to the new month's length.
double addMonths(double serial, std::int64_t months) {
    const QDate day = dayOf(serial);
    const std::int64_t total = std::int64_t(day.year()) * 12 + (day.month() - 1) + months;
    const std::int64_t y = total / 12;
    if (total < 0 || y < 100 || y > 9999) raise(Err::InvalidCall);
    const int m = int(total % 12) + 1;
    const QDate target(int(y), m, std::min(day.day(), QDate(int(y), m, 1).daysInMonth()));
    return serialFromSeconds(std::int64_t(Epoch.daysTo(target)) * 86400 + secondOfDay(serial));
}

// DateAdd(interval, number, date): the date moved by number intervals (the number's fraction is dropped).
Value fnDateAdd(Context& c, Args a) {
    const Interval interval = intervalArg(c, a, 0);
    arg::notNull(a, 1);
    const double n = std::trunc(arg::number(c, a, 1));
    const auto serial = dateOrNull(c, a, 2);
    if (!serial) return Value::null();
    if (std::fabs(n) > 4e9) raise(Err::InvalidCall);
    const auto count = std::int64_t(n);
    const std::int64_t seconds = epochSeconds(*serial);
    double result = 0;
    switch (interval) {
    case Interval::Year:
        result = addMonths(*serial, count * 12);
        break;
    case Interval::Quarter:
        result = addMonths(*serial, count * 3);
        break;
    case Interval::Month:
        result = addMonths(*serial, count);
        break;
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        result = serialFromSeconds(seconds + count * 86400);
        break;
    case Interval::Week:
        result = serialFromSeconds(seconds + count * 7 * 86400);
        break;
    case Interval::Hour:
        result = serialFromSeconds(seconds + count * 3600);
        break;
    case Interval::Minute:
        result = serialFromSeconds(seconds + count * 60);
        break;
    case Interval::Second:
        result = serialFromSeconds(seconds + count);
        break;
    }
    return Value::date(checkedSerial(result));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// DateDiff(interval, date1, date2[, firstDayOfWeek[, firstWeekOfYear]]): how many interval boundaries lie
// between the two dates (negative when date2 is earlier).
Value fnDateDiff(Context& c, Args a) {
    const Interval interval = intervalArg(c, a, 0);
    const int firstDay = firstDayArg(c, a, 3);
    const auto from = dateOrNull(c, a, 1);
    const auto to = dateOrNull(c, a, 2);
    if (!from || !to) return Value::null();
    const QDate d1 = dayOf(*from);
    const QDate d2 = dayOf(*to);
    const std::int64_t s1 = epochSeconds(*from);
    const std::int64_t s2 = epochSeconds(*to);
    const std::int64_t days = d1.daysTo(d2);
    std::int64_t result = 0;
    switch (interval) {
    case Interval::Year:
        result = d2.year() - d1.year();
        break;
    case Interval::Quarter:
        result = (d2.year() * 4 + (d2.month() - 1) / 3) - (d1.year() * 4 + (d1.month() - 1) / 3);
        break;
    case Interval::Month:
        result = (d2.year() * 12 + d2.month()) - (d1.year() * 12 + d1.month());
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        result = days;
        break;
    case Interval::Weekday:
        result = days / 7;
        break;
    case Interval::Week: {
        // Count the first days of the week passed: align both days to the start of their week.
        const std::int64_t start1 = Epoch.daysTo(d1) - (weekdayOf(d1, firstDay) - 1);
        const std::int64_t start2 = Epoch.daysTo(d2) - (weekdayOf(d2, firstDay) - 1);
        result = (start2 - start1) / 7;
        break;
    }
    case Interval::Hour:
        result = floorDiv(s2, 3600) - floorDiv(s1, 3600);
        break;
    case Interval::Minute:
        result = floorDiv(s2, 60) - floorDiv(s1, 60);
        break;
    case Interval::Second:
        result = s2 - s1;
        break;
    }
    if (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max())
        return Value::dbl(double(result));
    return Value::longValue(std::int32_t(result));
}

// The week of the year under the first-week rule: 1 the week of 1 January, 2 the first with four days,
// 3 the first full week.
int weekOfYear(const QDate& day, int firstDay, int firstWeek) {
    const QDate jan1(day.year(), 1, 1);
    const int offset = weekdayOf(jan1, firstDay) - 1; // days of the first partial week before jan1
    std::int64_t weekOneStart = jan1.toJulianDay() - offset;
    if ((firstWeek == 2 && offset > 3) || (firstWeek == 3 && offset > 0)) weekOneStart += 7;
    const std::int64_t diff = day.toJulianDay() - weekOneStart;
    if (diff < 0) return weekOfYear(QDate(day.year() - 1, 12, 31), firstDay, firstWeek);
    return int(diff / 7) + 1;
}

// DatePart(interval, date[, firstDayOfWeek[, firstWeekOfYear]]): one part of the date.
Value fnDatePart(Context& c, Args a) {
    const Interval interval = intervalArg(c, a, 0);
    const int firstDay = firstDayArg(c, a, 2);
    int firstWeek = 1;
    if (arg::given(a, 3)) {
        firstWeek = arg::longValue(c, a, 3);
        if (firstWeek < 0 || firstWeek > 3) raise(Err::InvalidCall);
        if (firstWeek == 0) firstWeek = 1;
    }
    const auto serial = dateOrNull(c, a, 1);
    if (!serial) return Value::null();
    const QDate day = dayOf(*serial);
    int part = 0;
    switch (interval) {
    case Interval::Year:
        part = day.year();
        break;
    case Interval::Quarter:
        part = (day.month() - 1) / 3 + 1;
        break;
    case Interval::Month:
        part = day.month();
        break;
    case Interval::DayOfYear:
        part = day.dayOfYear();
        break;
    case Interval::Day:
        part = day.day();
        break;
    case Interval::Weekday:
        part = weekdayOf(day, firstDay);
        break;
    case Interval::Week:
        part = weekOfYear(day, firstDay, firstWeek);
        break;
    case Interval::Hour:
        part = hourOf(*serial);
        break;
    case Interval::Minute:
        part = minuteOf(*serial);
        break;
    case Interval::Second:
        part = secondOf(*serial);
        break;
    }
    return Value::integer(std::int16_t(part));
}

// FormatDateTime(date[, format]): 0 general (as CStr), 1 long date, 2 short date, 3 long time, 4 hours:minutes.
Value fnFormatDateTime(Context& c, Args a) {
    if (isNullArg(a, 0)) raise(Err::TypeMismatch);
    const double serial = arg::value(c, a, 0).toDate();
    const std::int32_t format = arg::longValue(c, a, 1, 0);
    const QLocale locale;
    const QDate day = dayOf(serial);
    const QTime time = QTime::fromMSecsSinceStartOfDay(secondOfDay(serial) * 1000);
    switch (format) {
    case 0:
        return formatDate(serial);
    case 1:
        return locale.toString(day, locale.dateFormat(QLocale::LongFormat));
    case 2: {
        QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
        if (!shortFormat.contains(QStringLiteral("yyyy")))
            shortFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        return locale.toString(day, shortFormat);
    }
    case 3: {
        QString longTime = locale.timeFormat(QLocale::LongFormat);
        longTime.remove(QStringLiteral(" t"));
        longTime.remove(u't');
        return locale.toString(time, longTime.trimmed());
    }
    case 4:
        return time.toString(QStringLiteral("HH:mm"));
    default:
        raise(Err::InvalidCall);
    }
}

} // namespace

void registerDate(Registry& r) {
    r.add({
        {"Now", 0, 0, fnNow},
        {"Date", 0, 0, fnDate},
        {"Time", 0, 0, fnTime},
        {"Timer", 0, 0, fnTimer},
        {"DateSerial", 3, 3, fnDateSerial},
        {"TimeSerial", 3, 3, fnTimeSerial},
        {"DateValue", 1, 1, fnDateValue},
        {"TimeValue", 1, 1, fnTimeValue},
        {"Year", 1, 1, datePart<yearOf>},
        {"Month", 1, 1, datePart<monthOf>},
        {"Day", 1, 1, datePart<dayOfMonth>},
        {"Hour", 1, 1, datePart<hourOf>},
        {"Minute", 1, 1, datePart<minuteOf>},
        {"Second", 1, 1, datePart<secondOf>},
        {"Weekday", 1, 2, fnWeekday},
        {"WeekdayName", 1, 3, fnWeekdayName},
        {"MonthName", 1, 2, fnMonthName},
        {"DateAdd", 3, 3, fnDateAdd},
        {"DateDiff", 3, 5, fnDateDiff},
        {"DatePart", 2, 4, fnDatePart},
        {"FormatDateTime", 1, 2, fnFormatDateTime},
    });
}

} // namespace vbs
