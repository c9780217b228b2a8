// The identity of one record of a list in the machine description, as a stand-in's data object
// keeps it: the record's integer "id" when it has one, else its position. A data object that
// reads the current machine on every call finds its record again through it.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace hwsim {

class RecordName {
public:
    RecordName() = default;
    // Names `record`, found at `position` of its list.
    RecordName(int position, const nlohmann::json& record);

    // False for a name that no record was given to.
    bool named() const { return _position >= 0; }

    // The named record in `list` (an array): the one at the named position while it still has
    // the id, else the one with the id; a record without id only at its position and only while
    // it has no id. Null when there is none.
    const nlohmann::json* find(const nlohmann::json& list) const;

private:
    int _position = -1;
    bool _hasId = false;
    long long _id = 0;
};

}  // namespace hwsim
