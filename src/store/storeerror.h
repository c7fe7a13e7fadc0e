#pragma once
// The failures of the store's file operations. The store knows no desktop: it throws, and the caller
// shows description() with desktop::ReportError (title "Error message").

#include <QByteArray>
#include <QString>

#include <exception>

namespace store {

/// A failed file operation of the store, with a description a user can read.
class StoreError : public std::exception {
public:
    explicit StoreError(const QString& description)
        : m_description(description), m_utf8(description.toUtf8()) {}
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};

/// Profiles.dat could not be loaded: the file is missing or unreadable, or its fixed part (the lines up
/// to the last preference switch) is damaged. The program cannot go on; the caller reports it and ends.
class LoadError : public StoreError {
public:
    LoadError(const QString& description, int line) : StoreError(description), m_line(line) {}
    /// The line of the file the error is about (1-based); 0 when the file could not be opened.
    int line() const { return m_line; }

private:
    int m_line;
};

/// Profiles.dat could not be written. The previous file is still whole and the store in memory is
/// unchanged; the caller reports it and the program goes on.
class SaveError : public StoreError {
public:
    using StoreError::StoreError;
};

} // namespace store
