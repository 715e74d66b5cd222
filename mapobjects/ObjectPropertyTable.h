#pragma once

#include <QByteArray>
#include <QPoint>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

#include "ObjectXml.h"

// A property table: one row per property of a map-object class, naming the
// property (its XML attribute), where it lives in the object (a member, a
// member of a nested struct, or one element of an array member) and what
// it takes part in: the object's XML attributes, the XML of each state
// element, Copy Properties. Rows stand in the XML's order; copying follows
// the same rows.

namespace property_path {

// One step of a path: a member of the object, or an element of an array.
template <auto Step, class T> constexpr auto& StepInto(T& object)
{
    if constexpr (std::is_member_pointer_v<decltype(Step)>)
        return object.*Step;
    else
        return object[Step];
}

// The value at the end of a path of member pointers and array indexes:
// Follow<&CLvButton::look, &ButtonLook::drawborders, 0>(button).
template <auto Step, auto... Rest, class T> constexpr auto& Follow(T& object)
{
    if constexpr (sizeof...(Rest) == 0)
        return StepInto<Step>(object);
    else
        return Follow<Rest...>(StepInto<Step>(object));
}

template <class Object, auto... Path>
using ValueAt = std::remove_reference_t<decltype(Follow<Path...>(std::declval<Object&>()))>;

template <class T> constexpr bool kIsAttributeValue =
    std::is_integral_v<T> || std::is_same_v<T, QByteArray> || std::is_same_v<T, QPoint>;

template <class T> struct ArrayTraits
{
    static constexpr bool kIsStateArray = false;
};
template <class T, std::size_t N> struct ArrayTraits<std::array<T, N>>
{
    static constexpr bool kIsStateArray = kIsAttributeValue<T>;
};

} // namespace property_path

// What a row takes part in.
enum PropertyUse : unsigned {
    kXml = 1,      // an attribute of the object's element
    kCopied = 2,   // copied by Copy Properties
    kStateXml = 4, // an attribute of each state element (the row is an array)
};

template <class Object> struct PropertyRow
{
    const char* name;
    unsigned use;
    // The XML attribute is written only when this holds (null: always).
    bool (*writtenWhen)(const Object&);
    // A state whose element leaves this attribute out (-1: none).
    int skippedState;
    void (*copy)(Object& to, const Object& from);
    void (*appendXml)(QByteArray& out, const char* name, const Object& object);
    void (*appendStateXml)(QByteArray& out, const char* name, const Object& object, int state);

    bool Uses(PropertyUse part) const { return (use & part) != 0; }

    // An attribute of the object's element, written when writtenWhen holds
    // (always without it); also copied when `also` says kCopied.
    template <auto... Path>
    static PropertyRow Attribute(const char* name, unsigned also = 0, bool (*writtenWhen)(const Object&) = nullptr)
    {
        static_assert(property_path::kIsAttributeValue<property_path::ValueAt<Object, Path...>>,
                      "an attribute holds a number or a text");
        PropertyRow row{name, kXml | also, writtenWhen, -1, nullptr, &AppendAt<Path...>, nullptr};
        if (also & kCopied)
            row.copy = &CopyAt<Path...>;
        return row;
    }

    // A member Copy Properties copies and the XML does not hold.
    template <auto... Path> static PropertyRow Copied(const char* name)
    {
        return {name, kCopied, nullptr, -1, &CopyAt<Path...>, nullptr, nullptr};
    }

    // An array with one value per state, each written in its state's
    // element (but skippedState's); also copied when `also` says kCopied.
    template <auto... Path>
    static PropertyRow PerState(const char* name, unsigned also = 0, int skippedState = -1)
    {
        static_assert(property_path::ArrayTraits<property_path::ValueAt<Object, Path...>>::kIsStateArray,
                      "a state attribute is an array of numbers or texts");
        PropertyRow row{name, kStateXml | also, nullptr, skippedState, nullptr, nullptr, &AppendStateAt<Path...>};
        if (also & kCopied)
            row.copy = &CopyAt<Path...>;
        return row;
    }

private:
    template <auto... Path> static void CopyAt(Object& to, const Object& from)
    {
        property_path::Follow<Path...>(to) = property_path::Follow<Path...>(from);
    }
    template <auto... Path> static void AppendAt(QByteArray& out, const char* name, const Object& object)
    {
        AppendXmlAttribute(out, name, property_path::Follow<Path...>(object));
    }
    template <auto... Path>
    static void AppendStateAt(QByteArray& out, const char* name, const Object& object, int state)
    {
        AppendXmlAttribute(out, name, property_path::Follow<Path...>(object)[state]);
    }
};

template <class Object> using PropertyTable = std::span<const PropertyRow<Object>>;

// The rows of the table that are copied, from one object into the other.
template <class Object>
void CopyProperties(PropertyTable<Object> table, Object& to, const std::type_identity_t<Object>& from)
{
    for (const PropertyRow<Object>& row : table)
        if (row.Uses(kCopied))
            row.copy(to, from);
}

// The XML attributes of the table, in its order, each only when it is written.
template <class Object>
void AppendXmlAttributes(QByteArray& out, PropertyTable<Object> table, const std::type_identity_t<Object>& object)
{
    for (const PropertyRow<Object>& row : table)
        if (row.Uses(kXml) && (!row.writtenWhen || row.writtenWhen(object)))
            row.appendXml(out, row.name, object);
}

// The attributes of one state element.
template <class Object>
void AppendStateXmlAttributes(QByteArray& out, PropertyTable<Object> table,
                              const std::type_identity_t<Object>& object, int state)
{
    for (const PropertyRow<Object>& row : table)
        if (row.Uses(kStateXml) && row.skippedState != state)
            row.appendStateXml(out, row.name, object, state);
}
