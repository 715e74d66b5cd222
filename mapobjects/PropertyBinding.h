#pragma once

#include <cstddef>
#include <type_traits>

#include "ObjectPropertyTable.h"

// The one-to-one transfer between the fields of a form (a property dialog)
// and the properties of a map object: each binding names the form's field
// and the property in its class's table, which says where it lives in the
// object. Loading fills the fields from the object, storing writes them
// back; fields that are not one-to-one stay with the form's own code.
template <class Form, class Object> struct PropertyBinding
{
    void (*load)(Form& form, const Object& object);
    void (*store)(Object& object, const Form& form);

    // Field bound to the property called Name in the tuple of properties
    // Table (the object's class table or one of its bases').
    template <auto Field, const auto& Table, PropertyName Name> static constexpr PropertyBinding Of()
    {
        return {&LoadAt<Field, PropertyNamed<Table, Name>>, &StoreAt<Field, PropertyNamed<Table, Name>>};
    }

private:
    template <auto Field, class P> static void LoadAt(Form& form, const Object& object)
    {
        form.*Field = P::In(object);
    }
    template <auto Field, class P> static void StoreAt(Object& object, const Form& form)
    {
        P::In(object) = form.*Field;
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
