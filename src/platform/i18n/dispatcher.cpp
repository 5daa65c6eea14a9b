#include "platform/i18n/dispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TsiLangDispatcher::TsiLangDispatcher(QObject* owner)
    : QObject(owner), m_names{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

TsiLangDispatcher& LangDispatcher()
{
    static TsiLangDispatcher dispatcher;
    return dispatcher;
}

QString TsiLangDispatcher::languageCode(int language)
{
    switch (language) {
    case 2: return QStringLiteral("es");
    case 3: return QStringLiteral("en");
    default: return QString();
    }
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language < 1 || language > LanguageCount())
        language = 1;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString code = languageCode(language);
    if (!code.isEmpty() && QCoreApplication::instance()) {
        const QString folder = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("tavro_") + code, folder)) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        }
    }
    const bool changed = language != m_active;
    m_active = language;
    for (const QPointer<TsiLang>& lang : m_linked)
        if (lang)
            lang->Apply();
    if (changed)
        emit languageChanged(language);
}

void TsiLangDispatcher::link(TsiLang* lang)
{
    if (!m_linked.contains(lang))
        m_linked.append(lang);
}

void TsiLangDispatcher::unlink(TsiLang* lang)
{
    m_linked.removeAll(lang);
}

// ----- TsiLang

TsiLang::TsiLang(QObject* owner, TsiLangDispatcher* dispatcher) : QObject(owner)
{
    SetLangDispatcher(dispatcher);
}

TsiLang::~TsiLang()
{
    if (m_dispatcher)
        m_dispatcher->unlink(this);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher)
{
    if (m_dispatcher)
        m_dispatcher->unlink(this);
    m_dispatcher = dispatcher;
    if (m_dispatcher)
        m_dispatcher->link(this);
}

int TsiLang::ActiveLanguage() const
{
    return m_dispatcher ? m_dispatcher->ActiveLanguage() : 1;
}

void TsiLang::AddString(const QString& key, const QStringList& texts)
{
    m_strings.insert(key, texts);
}

QString TsiLang::pick(const QStringList& texts) const
{
    if (texts.isEmpty())
        return QString();
    const int language = ActiveLanguage();
    if (language > 1 && language <= texts.size() && !texts[language - 1].isEmpty())
        return texts[language - 1];
    if (language > 1) {
        const QByteArray context = objectName().toUtf8();
        const QByteArray source = texts.first().toUtf8();
        const QString translated = QCoreApplication::translate(context.constData(), source.constData());
        if (translated != texts.first())
            return translated;
    }
    return texts.first();
}

QString TsiLang::GetText(const QString& key) const
{
    return pick(m_strings.value(key));
}

QString TsiLang::GetTextOrDefault(const QString& key, const QString& defaultText) const
{
    const auto it = m_strings.constFind(key);
    return it == m_strings.constEnd() ? defaultText : pick(*it);
}

void TsiLang::AddCaption(QObject* component, const QStringList& texts)
{
    m_captions.append({component, texts});
    Apply();
}

void TsiLang::Apply()
{
    for (const auto& [component, texts] : m_captions) {
        if (!component)
            continue;
        const QString text = pick(texts);
        for (const char* property : {"text", "title", "windowTitle"}) {
            if (component->metaObject()->indexOfProperty(property) >= 0) {
                component->setProperty(property, text);
                break;
            }
        }
    }
}
