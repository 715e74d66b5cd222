#pragma once

#include <cstddef>
#include <type_traits>

#include "ObjectPropertyTable.h"

// The one-to-one transfer between the fields of a form (a property dialog)
// and the properties of a map object: each binding names the form's field
// and the property's place in the object, as the object's property table
// does. Loading fills the fields from the object, storing writes them
// back; fields that are not one-to-one stay with the form's own code.
template <class Form, class Object> struct PropertyBinding
{
    void (*load)(Form& form, const Object& object);
    void (*store)(Object& object, const Form& form);

    template <auto Field, auto... Path> static constexpr PropertyBinding Of()
    {
        return {&LoadAt<Field, Path...>, &StoreAt<Field, Path...>};
    }

private:
    template <auto Field, auto... Path> static void LoadAt(Form& form, const Object& object)
    {
        form.*Field = property_path::Follow<Path...>(object);
    }
    template <auto Field, auto... Path> static void StoreAt(Object& object, const Form& form)
    {
        property_path::Follow<Path...>(object) = form.*Field;
    }
};

template <class Form, class Object, std::size_t N>
void LoadFields(const PropertyBinding<Form, Object> (&bindings)[N], std::type_identity_t<Form>& form,
                const std::type_identity_t<Object>& object)
{
    for (const auto& binding : bindings)
        binding.load(form, object);
}

template <class Form, class Object, std::size_t N>
void StoreFields(const PropertyBinding<Form, Object> (&bindings)[N], std::type_identity_t<Object>& object,
                 const std::type_identity_t<Form>& form)
{
    for (const auto& binding : bindings)
        binding.store(object, form);
}
