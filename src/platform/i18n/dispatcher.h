#pragma once
// The translation dispatcher: the active language of every screen (1 Portuguese, 2 Spanish,
// 3 English) on Qt's translation system, and the per-screen translation components linked to it.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

class TsiLang;

class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject* owner = nullptr);
    ~TsiLangDispatcher() override;

    // "Portuguese", "Spanish", "English".
    const QStringList& LangNames() const { return m_names; }
    int LanguageCount() const { return int(m_names.size()); }
    // 1-based; 1 until changed.
    int ActiveLanguage() const { return m_active; }
    // A language outside 1..LanguageCount() makes Portuguese (1) active. Installs the Qt translator of
    // the language ("tavro_es.qm", "tavro_en.qm" from the translation folder, when present) and
    // tells every linked component to apply its texts.
    void SetActiveLanguage(int language);
    // Folder of the .qm files (default: the program's folder).
    void SetTranslationFolder(const QString& folder) { m_folder = folder; }
    // The suffix of the language's translation file ("", "es", "en").
    static QString languageCode(int language);

signals:
    void languageChanged(int language);

private:
    friend class TsiLang;
    void link(TsiLang* lang);
    void unlink(TsiLang* lang);

    QStringList m_names;
    int m_active = 1;
    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
    QList<QPointer<TsiLang>> m_linked;
};

// The library's dispatcher (siLangDispatcher_Main of the data module).
TsiLangDispatcher& LangDispatcher();

// A screen's translation component: texts by key ("IDS_0") and captions of the screen's
// components, per language. A text missing for the active language is looked up through Qt's
// translators (context: the component's name, source: the Portuguese text), then falls back to
// Portuguese.
class TsiLang : public QObject {
    Q_OBJECT
public:
    explicit TsiLang(QObject* owner = nullptr, TsiLangDispatcher* dispatcher = &::LangDispatcher());
    ~TsiLang() override;

    TsiLangDispatcher* LangDispatcher() const { return m_dispatcher; }
    void SetLangDispatcher(TsiLangDispatcher* dispatcher);
    int ActiveLanguage() const;

    // texts: Portuguese first, then Spanish and English (missing ones fall back).
    void AddString(const QString& key, const QStringList& texts);
    // The text of key in the active language; empty when the key is unknown.
    QString GetText(const QString& key) const;
    QString GetTextOrDefault(const QString& key, const QString& defaultText) const;

    // The caption of a component (its "text", "title" or "windowTitle" property, whichever it has),
    // applied now and on every language change.
    void AddCaption(QObject* component, const QStringList& texts);
    void Apply();

private:
    QString pick(const QStringList& texts) const;

    QPointer<TsiLangDispatcher> m_dispatcher;
    QHash<QString, QStringList> m_strings;
    QList<QPair<QPointer<QObject>, QStringList>> m_captions;
};
