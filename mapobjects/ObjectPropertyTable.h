#pragma once

#include <QByteArray>
#include <QPoint>
#include <array>
#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>

#include "ObjectXml.h"

// A property table: one row per property of a map-object class, naming the
// property (its XML attribute), where it lives in the object (a member, a
// member of a nested struct, or one element of an array member) and what
// it takes part in: the object's XML attributes, the XML of each state
// element, Copy Properties, the property dialog (PropertyBinding.h). Rows
// stand in the XML's order; copying follows the same rows.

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

// A row as the table's users see it: which parts it takes part in and
// how it copies and writes itself.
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
};

// The property of class Object at Path.
template <class Object, auto... Path> struct Property
{
    const char* name;
    unsigned use;
    bool (*writtenWhen)(const Object&) = nullptr;
    int skippedState = -1;

    using Value = property_path::ValueAt<Object, Path...>;

    // The property's place in an object of the class or of a class built on it.
    template <class T> static constexpr auto& In(T& object) { return property_path::Follow<Path...>(object); }

    constexpr PropertyRow<Object> Row() const
    {
        PropertyRow<Object> row{name, use, writtenWhen, skippedState, nullptr, nullptr, nullptr};
        if (use & kCopied)
            row.copy = &CopyAt;
        if constexpr (property_path::kIsAttributeValue<Value>)
            row.appendXml = &AppendAt;
        if constexpr (property_path::ArrayTraits<Value>::kIsStateArray)
            row.appendStateXml = &AppendStateAt;
        return row;
    }

private:
    static void CopyAt(Object& to, const Object& from) { In(to) = In(from); }
    static void AppendAt(QByteArray& out, const char* name, const Object& object)
    {
        AppendXmlAttribute(out, name, In(object));
    }
    static void AppendStateAt(QByteArray& out, const char* name, const Object& object, int state)
    {
        AppendXmlAttribute(out, name, In(object)[state]);
    }
};

// The kinds of row a table of class Object holds.
template <class Object> struct PropertiesOf
{
    // An attribute of the object's element, written when writtenWhen holds
    // (always without it); also copied when `also` says kCopied.
    template <auto... Path>
    static constexpr Property<Object, Path...> Attribute(const char* name, unsigned also = 0,
                                                         bool (*writtenWhen)(const Object&) = nullptr)
    {
        static_assert(property_path::kIsAttributeValue<property_path::ValueAt<Object, Path...>>,
                      "an attribute holds a number or a text");
        return {name, kXml | also, writtenWhen};
    }

    // A member Copy Properties copies and the XML does not hold as an attribute.
    template <auto... Path> static constexpr Property<Object, Path...> Copied(const char* name)
    {
        return {name, kCopied};
    }

    // An array with one value per state, each written in its state's
    // element (but skippedState's); also copied when `also` says kCopied.
    template <auto... Path>
    static constexpr Property<Object, Path...> PerState(const char* name, unsigned also = 0, int skippedState = -1)
    {
        static_assert(property_path::ArrayTraits<property_path::ValueAt<Object, Path...>>::kIsStateArray,
                      "a state attribute is an array of numbers or texts");
        return {name, kStateXml | also, nullptr, skippedState};
    }

    // A member only the property dialog moves: no attribute, not copied.
    template <auto... Path> static constexpr Property<Object, Path...> Edited(const char* name)
    {
        return {name, 0};
    }
};

// A property's name as a template argument.
template <std::size_t N> struct PropertyName
{
    char text[N]{};
    consteval PropertyName(const char (&name)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
};

namespace property_path {

consteval bool SameName(const char* a, const char* b)
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// The index of the property called Name in the tuple of properties Table.
template <const auto& Table, PropertyName Name, std::size_t I = 0> consteval std::size_t IndexOf()
{
    constexpr std::size_t size = std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>;
    static_assert(I < size, "the table has no property of that name");
    if constexpr (I >= size)
        return 0;
    else if constexpr (SameName(std::get<I>(Table).name, Name.text))
        return I;
    else
        return IndexOf<Table, Name, I + 1>();
}

} // namespace property_path

// The property called Name in the tuple of properties Table.
template <const auto& Table, PropertyName Name>
using PropertyNamed = std::remove_cvref_t<decltype(std::get<property_path::IndexOf<Table, Name>()>(Table))>;

template <class Object> using PropertyTable = std::span<const PropertyRow<Object>>;

// The rows of a tuple of properties, in its order.
template <class Object, const auto& Table> PropertyTable<Object> RowsOf()
{
    static constexpr auto rows = std::apply(
        [](const auto&... property) {
            return std::array<PropertyRow<Object>, sizeof...(property)>{property.Row()...};
        },
        Table);
    return rows;
}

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
