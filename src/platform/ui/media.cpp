/*
 * Records what each control is to show or do, then tells the backend through a changed content
 * property or a direct call. The input methods work the other way: they take in what happened
 * outside, update the flags where there are any, and raise the matching event.
 */
#include "platform/ui/media.h"

#include "platform/ui/window.h"

#include <algorithm>

namespace platform::ui {

void WebBrowser::navigate(std::string address) {
    address_ = std::move(address);
    changed(Property::content);
}

void VideoBox::play(std::string file) {
    file_ = std::move(file);
    playing_ = true;
    changed(Property::content);
}

void VideoBox::stop() {
    playing_ = false;
    changed(Property::content);
}

void VideoBox::inputFinished() {
    playing_ = false;
    raise(onFinished);
}

void Music::play(std::string file, bool repeat) {
    file_ = std::move(file);
    repeat_ = repeat;
    playing_ = true;
    changed(Property::content);
}

void Music::stop() {
    playing_ = false;
    changed(Property::content);
}

void ClientSocket::connectTo(std::string host, int port) {
    host_ = std::move(host);
    port_ = port;
    connected_ = false;
    connecting_ = true;
    // Both flags are set before the call, so a backend that answers from inside it finds the
    // socket connecting.
    app().backend().socketConnect(*this);
}

bool ClientSocket::send(std::string_view bytes) {
    if (!connected_ && !connecting_)
        return false;
    return app().backend().socketSend(*this, bytes);
}

void ClientSocket::disconnect() {
    app().backend().socketClose(*this);
    connected_ = false;
    connecting_ = false;
}

void ClientSocket::inputConnected(bool connected) {
    connecting_ = false;
    // A failed attempt reports false while connected_ is already false: connecting ends, but
    // onDisconnected is not raised.
    if (connected == connected_)
        return;
    connected_ = connected;
    raise(connected ? onConnected : onDisconnected);
}

void ClientSocket::inputData(std::string bytes) {
    raise(onDataArrived, std::move(bytes));
}

void FileDropTarget::registerOn(Control& control) {
    if (targets_.empty())
        app().addDropTarget(*this);
    if (!accepts(control))
        targets_.push_back(&control);
    // A control registered twice is kept once in the list, yet the backend is told each time.
    app().backend().dropTargetsChanged(*this);
}

bool FileDropTarget::accepts(const Control& control) const {
    return std::find(targets_.begin(), targets_.end(), &control) != targets_.end();
}

void FileDropTarget::forgetTarget(const Control& control) {
    std::erase(targets_, &control);
}

void FileDropTarget::inputDrop(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        raise(onFileDropped, path);
}

} // namespace platform::ui
