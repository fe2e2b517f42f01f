#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline engine {

class PlayableDirector;

/// A moment on a timeline. Each kind needs a VESSEN_REGISTER, and a Describe if it carries data.
struct Marker {
    float Time = 0.0f;  ///< seconds

    virtual ~Marker() = default;
    static void Describe(TypeInfo<Marker>&) {}

    /// It is not delivered again, by looping or seeking, until the timeline has stopped.
    virtual bool TriggersOnce() const { return false; }

    /// Null unless it is a T.
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }
};

struct GenericMarker final : Marker {};

struct StringMarker final : Marker {
    std::string Data;

    static void Describe(TypeInfo<StringMarker>& type);
};

/// A component on a director's object that hears its markers.
class INotificationReceiver {
public:
    virtual void OnNotify(PlayableDirector& origin, const Marker& marker) = 0;

protected:
    ~INotificationReceiver() = default;
};

}
