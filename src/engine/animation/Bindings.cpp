/*
 * Looks up what the addresses of tracks and events point at and wraps it in calls, so that playing
 * needs no more searching. BindProperty and BindEvent are the ways in: Follow splits an address
 * and finds the object and the component it names, and Choose picks the component that has the
 * member. Values that can be blended travel as a Vector4 through Get and Set, while a field of
 * another type takes a whole value through Assign. An address that leads nowhere throws
 * ContentError while binding.
 */
#include "engine/animation/Bindings.h"

#include "engine/assets/ContentReader.h"
#include "engine/reflect/Guard.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace vessen::inline engine {

namespace {

constexpr std::string_view GlobalPrefix = "$global.";

/// "Path:Class.Member", of which only the member is needed.
struct Address {
    GameObject& Host;
    Component* Named;
    std::string_view Member;
};

// "Lamp/Bulb" takes the top object "Lamp" and looks for "Bulb" below it; without a slash the rest
// is empty. The first top object of that name decides, even if the rest is not found there.
Ref<Transform> FindFromTop(Transform& root, std::string_view path) {
    const size_t slash = std::min(path.find('/'), path.size());
    for (const Ref<Transform>& top : root.GetGameObject().GetScene()->Roots())
        if (top->Name() == path.substr(0, slash))
            return top->Find(path.substr(std::min(slash + 1, path.size())));
    return {};
}

// "Bell:Chime.Ring" splits into path "Bell", component "Chime" and member "Ring". Without a dot,
// npos + 1 is 0, so the whole address is the member and the path is empty. Member is a view into
// the address, which must live as long as the result is used.
Address Follow(Transform& root, std::string_view address) {
    const size_t dot = address.rfind('.');
    const std::string_view owner = dot == address.npos ? "" : address.substr(0, dot);
    const std::string_view path = owner.substr(0, owner.find(':'));
    const Ref<Transform> found = path.starts_with('/') ? FindFromTop(root, path.substr(1)) : root.Find(path);
    if (!found)
        throw ContentError("there is no object [{}]", path);
    Component* named =
        path == owner ? nullptr : FindComponentByKey(found->GetGameObject(), owner.substr(path.size() + 1));
    if (path != owner && !named)
        throw ContentError("[{}] names a component that is not there", owner);
    return {found->GetGameObject(), named, address.substr(dot + 1)};
}

/// The component that the address names, or else the first that has the member.
template <class F>
Component& Choose(const Address& address, std::string_view kind, const F& hasMember) {
    for (const Ref<Component>& component : address.Host.Components())
        if ((!address.Named || component == address.Named) && hasMember(*component))
            return *component;
    throw ContentError("[{}] has no {} [{}]", address.Named ? address.Named->ToString() : address.Host.ToString(), kind,
                       address.Member);
}

// FromNumbers reads back the same places, so the two have to change together. A rotation travels
// as its Euler angles.
template <class T>
Vector4 ToNumbers(const T& value) {
    if constexpr (std::is_same_v<T, Color>)
        return {value.r, value.g, value.b, value.a};
    else if constexpr (std::is_same_v<T, Quaternion>)
        return {EulerAngles(value), 0};
    else if constexpr (std::is_same_v<T, Vector2>)
        return {value, 0, 0};
    else if constexpr (std::is_same_v<T, Vector3>)
        return {value, 0};
    else
        return Vector4(value);
}

// A blend may land between two values: an int is rounded, so 2.6 gives 3, and a bool is true only
// above 0.5.
template <class T>
T FromNumbers(const Vector4& numbers) {
    if constexpr (std::is_same_v<T, Color>)
        return {numbers.x, numbers.y, numbers.z, numbers.w};
    else if constexpr (std::is_same_v<T, Quaternion>)
        return Euler(Vector3(numbers));
    else if constexpr (std::is_same_v<T, bool>)
        return numbers.x > 0.5f;
    else if constexpr (std::is_same_v<T, int>)
        return RoundToInt(numbers.x);
    else if constexpr (std::is_same_v<T, float>)
        return numbers.x;
    else
        return T(numbers);
}

/// The getter and the setter take the target first.
template <class Owner, class Getter, class Setter>
PropertyBinding Bind(Owner& target, Getter get, Setter set) {
    using T = std::decay_t<std::invoke_result_t<Getter, Owner&>>;
    // Get and Set hold a bare reference, so they must not be called once the target is gone.
    return {.Target = target,
            .Get = [&target, get] { return ToNumbers<T>(std::invoke(get, target)); },
            .Set = [&target, set](const Vector4& numbers) { std::invoke(set, target, FromNumbers<T>(numbers)); },
            .Assign = {},
            .IsStepped = std::is_same_v<T, bool>,
            .IsRotation = std::is_same_v<T, Quaternion>};
}

template <class T, class... Others>
PropertyBinding BindField(Component& component, BoundField field) {
    if (T* value = field.As<T>()) {
        return Bind(
            component, [value](Component&) { return *value; },
            [value](Component& owner, const T& next) {
                // Tells the component only of a real change, so a track that stands still causes
                // no work there.
                if (std::exchange(*value, next) != next)
                    owner.OnFieldsChanged();
            });
    }
    if constexpr (sizeof...(Others) > 0) {
        return BindField<Others...>(component, field);
    } else {
        // None of the listed types fits: the value is read into the field whole, and as Get and
        // Set stay empty, it cannot be blended.
        PropertyBinding binding;
        binding.Target = component;
        binding.Assign = [&component, field](const Value& value) {
            ContentReader reader(&component.GetTransform(), &component.GetTransform().Root());
            reader.Read(*field.Info->Type, field.Address, value);
            component.OnFieldsChanged();
        };
        return binding;
    }
}

/// A shader value is a colour, which has to reach the shader linear, if the track or its present value says so.
template <class F>
PropertyBinding BindShaderValue(F block, const PropertyBlock* below, std::string_view name, const Track& track) {
    const PropertyId id = name;
    const PropertyBlock::Entry* found = below ? below->Find(id) : nullptr;
    const Vector4 fallback = found ? found->Given : Vector4();
    // Needs a track with at least one key; the first speaks for all of them.
    const bool isColor = track.Keys.front().IsColor || (found && found->Given != found->Linear);
    PropertyBinding binding;
    binding.Get = [=] { return block().GetVector(id, fallback); };
    binding.Set = [=](const Vector4& numbers) {
        if (isColor)
            block().SetColor(id, FromNumbers<Color>(numbers));
        else
            block().SetVector(id, numbers);
    };
    return binding;
}

PropertyBinding BindMaterial(Renderer& renderer, std::string_view name, const Track& track) {
    // The shared material is only read, for the present value; what is set goes to the renderer's
    // own properties.
    const Ref<Material> material = renderer.SharedMaterial();
    const auto block = [&renderer]() -> PropertyBlock& { return renderer.Properties(); };
    PropertyBinding binding = BindShaderValue(block, material ? &material->Properties : nullptr, name, track);
    binding.Target = renderer;
    return binding;
}

PropertyBinding BindAddress(Transform& root, const Track& track) {
    if (track.Address.starts_with(GlobalPrefix))
        return BindShaderValue(&ShaderGlobals, &ShaderGlobals(), track.Address.substr(GlobalPrefix.size()), track);

    const Address address = Follow(root, track.Address);
    const std::string_view member = address.Member;
    Transform& transform = address.Host.GetTransform();
    // These fixed names go before fields, so a component's own field called "position" is out of
    // reach here.
    if (member == "position")
        return Bind(transform, &Transform::LocalPosition, &Transform::SetLocalPosition);
    if (member == "rotation")
        return Bind(transform, &Transform::LocalRotation, &Transform::SetLocalRotation);
    if (member == "scale")
        return Bind(transform, &Transform::LocalScale, &Transform::SetLocalScale);
    if (member == "active")
        return Bind(address.Host, &GameObject::IsActiveSelf, &GameObject::SetActive);
    if (member == "enabled" && !address.Named)
        throw ContentError("say which component is enabled, as in [Lamp:Light.enabled]");
    if (member == "enabled")
        return Bind(*address.Named, &Component::IsEnabled, &Component::SetEnabled);
    // A leading underscore means a shader value, which goes to the component named, or else to the
    // first renderer.
    if (member.starts_with('_')) {
        const auto draws = [](Component& component) { return component.As<Renderer>(); };
        return BindMaterial(*Choose(address, "renderer for", draws).As<Renderer>(), member, track);
    }
    const auto fieldOf = [&](Component& component) {
        return component.Class().FindField(InstanceOf(component), member);
    };
    Component& component = Choose(address, "field", fieldOf);
    // The look-up cannot come up empty, since Choose has just accepted this component for having
    // the field.
    return BindField<float, int, bool, Vector2, Vector3, Vector4, Quaternion, Color>(component, *fieldOf(component));
}

}

PropertyBinding BindProperty(Transform& root, const Track& track) {
    PropertyBinding binding = BindAddress(root, track);
    // Without Assign, each key has to work as numbers; asked here, a bad key shows up before it is
    // played.
    for (const Track::Key& key : track.Keys)
        if (!binding.Assign && !key.IsNumeric)
            throw ContentError("{} is not a number, a vector, a colour or a truth value", key.Authored.ToJson());
    return binding;
}

std::function<void()> BindEvent(Transform& root, const AnimationEvent& event) {
    const Address address = Follow(root, event.Address);
    const auto methodOf = [&](Object& object) { return object.Class().FindMethod(address.Member); };
    // A method of the object itself goes before those of its components, unless the address names
    // a component.
    const Ref<Object> target =
        !address.Named && methodOf(address.Host) ? Ref<Object>(address.Host) : Choose(address, "method", methodOf);
    const MethodInfo* method = methodOf(*target);
    if (event.Argument.has_value() != (method->Argument != nullptr))
        throw ContentError("[{}] {}", method->Name, method->Argument ? "needs an argument" : "takes no argument");

    // Made once and shared, so each call passes the same argument, which lives as long as the
    // function that is returned.
    std::shared_ptr<void> argument;
    if (event.Argument) {
        argument = method->NewArgument();
        ContentReader(&root, &root.Root()).Read(*method->Argument, argument.get(), *event.Argument);
    }
    // The target is held as a Ref and tested, since it may be gone when the event comes.
    return [=] {
        if (target)
            Guard(target.Get(), method->Name, [&] { method->Call(*target, argument.get(), nullptr); });
    };
}

}
