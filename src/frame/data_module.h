#pragma once
// The library's one data module: the database "Data_Base" every query runs on, its connect hook, and
// the translation settings.

#include <QObject>
#include <QString>

class TDatabase;

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;  // detaches from the host's connection without closing it

    TDatabase* Database1 = nullptr;

    // Makes the company the current company of the database session.
    void SetEmpresa(double empresa);

    // Runs when Database1 opens a connection of its own (never on attaching to the host's handle):
    // enables the application role with its password, sets the session's conventions and company.
    void Database1AfterConnect(TDatabase* database);

    // Whether the UI toolkit's localizer file beside the host program was loaded.
    bool LocalizerActive() const { return m_localizerActive; }

private:
    void DataModuleCreate();
    bool m_localizerActive = false;
};

extern TDataModule_Library* DataModule_Library;
