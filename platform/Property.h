// A component property: reads and writes go through the owning control,
// so `Label1->Caption = text` updates the real widget at once.
#pragma once

#include <functional>
#include <utility>

template <class T>
class Property {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Property(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    Property(const Property&) = delete;

    operator T() const { return get_(); }
    T operator()() const { return get_(); }
    Property& operator=(const T& value)
    {
        set_(value);
        return *this;
    }
    // Assigning one property to another copies the value, never the accessors.
    Property& operator=(const Property& other) { return *this = other.get_(); }

    // For pointer-valued properties such as TImage::Canvas.
    T operator->() const { return get_(); }

private:
    Getter get_;
    Setter set_;
};

// A property the program reads and never writes (a window's handle, an
// image's canvas and bitmap): writing one does not compile.
template <class T>
class ReadOnlyProperty {
public:
    using Getter = std::function<T()>;

    explicit ReadOnlyProperty(Getter get) : get_(std::move(get)) {}
    ReadOnlyProperty(const ReadOnlyProperty&) = delete;
    ReadOnlyProperty& operator=(const ReadOnlyProperty&) = delete;

    operator T() const { return get_(); }
    T operator()() const { return get_(); }
    T operator->() const { return get_(); }

private:
    Getter get_;
};
