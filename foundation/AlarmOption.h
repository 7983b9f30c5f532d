// The sounds the client plays for alarms: entries of an id, a name and a
// sound file (a built-in sound's name or a path). Group "AlarmOption" of
// "PageConfig.ini": "alarmfile", the installation's defaults in
// "defaultalarmfile", both as "id/name/file" entries joined by "|".
#pragma once

#include "foundation/AppOption.h"

#include <QList>

#include <string>

namespace ZyC {

struct BRENNIX_EXPORT CustomizeAlarm
{
    int id = 0;
    std::string name;   // UTF-8
    std::string file;   // UTF-8: a built-in sound's name or a path
};

class BRENNIX_EXPORT AlarmOption : public AppOption
{
public:
    // A name holding "/", "|" or "%" is written with those escaped; a file
    // may hold "/" (everything after the name is the file).
    int Save() override;
    int Load(bool fromDefaults) override;

    // The entry for an alarm: id itself when id > 0 and an entry has it (6
    // when none has); for id <= 0 the entry of the alarm code's kind (1 to 5,
    // 6 for any other code).
    int EvaluateSound(int id, int code) const;
    // The file of the first entry with that id: a path as it stands, a bare
    // name as "res/default/audio/<name>" (relative to the working folder);
    // empty when no entry has the id or its file is empty.
    std::string GetAlarmSound(int id) const;

    QList<CustomizeAlarm> alarms;
};

} // namespace ZyC
