// The payment data of the "Informações" tab: the Pix key types as one table (index, stored value,
// maximum length, typing filter, the rule on leaving the key and the rule before a post) used by
// the type change, the key's typing, its exit and the checks before a post.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QTextCursor>

using namespace tavro;
using namespace tavro::ui;

namespace {

const QString kEmail = QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
const QString kDocumento = QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
const QString kTelefone = QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!");

bool SemArroba(const QString& chave)
{
    return !chave.contains(QLatin1Char('@'));
}

bool NemOnzeNemQuatorze(const QString& chave)
{
    return chave.length() != 11 && chave.length() != 14;
}

// A Pix key type. The rules take the trimmed key and answer the refusal's text (empty: accepted).
struct TTipoChavePix {
    int indice;
    const char* valor;  // TIPO_CHAVE
    int maximo;         // the key's maximum length
    bool soDigitos;     // typing: digits and backspace only
    bool prefixo55;     // typing: "+55" before the first digit
    QString (*aoSair)(const QString& chave);
    QString (*antesDoPost)(const QString& chave);
};

const TTipoChavePix kTiposChavePix[] = {
    {0, "01", 14, true, true, [](const QString&) { return QString(); },
     [](const QString& c) { return c.length() < 14 ? kTelefone : QString(); }},
    {1, "02", 77, false, false, [](const QString& c) { return !c.isEmpty() && SemArroba(c) ? kEmail : QString(); },
     [](const QString& c) { return SemArroba(c) ? kEmail : QString(); }},
    {2, "03", 14, true, false, [](const QString& c) { return !c.isEmpty() && NemOnzeNemQuatorze(c) ? kDocumento : QString(); },
     [](const QString& c) { return NemOnzeNemQuatorze(c) ? kDocumento : QString(); }},
    {3, "04", 32, false, false, [](const QString&) { return QString(); }, [](const QString&) { return QString(); }},
};

const TTipoChavePix* PorIndice(int indice)
{
    for (const TTipoChavePix& t : kTiposChavePix)
        if (t.indice == indice)
            return &t;
    return nullptr;
}

}  // namespace

QString TF_Entidade2_Fornecedor::RegraChavePix(const QString& tipo, const QString& chave)
{
    for (const TTipoChavePix& t : kTiposChavePix)
        if (tipo == QLatin1String(t.valor))
            return t.antesDoPost(chave.trimmed());
    return QString();
}

void TF_Entidade2_Fornecedor::criaPagamento()
{
    memChavePix = new TDBMemo(tsInformacoes);
    memChavePix->setObjectName(QStringLiteral("memChavePix"));
    memChavePix->SetDataSource(dsFornecedor);
    memChavePix->SetDataField(QStringLiteral("CHAVE_PIX"));
    memChavePix->OnKeyPress = [this](QObject* s, QChar& key) { memChavePixKeyPress(s, key); };
    memChavePix->OnExit = [this](QObject* s) { memChavePixExit(s); };
    rdgTipoChavePix->OnChange = [this](QObject* s) { rdgTipoChavePixPropertiesChange(s); };
}

void TF_Entidade2_Fornecedor::rdgTipoChavePixPropertiesChange(QObject*)
{
    if (const TTipoChavePix* t = PorIndice(rdgTipoChavePix->ItemIndex()))
        MaxChavePix = t->maximo;
    // A key never survives a change of its type.
    memChavePix->clear();
    if (EmEdicao())
        Campo("CHAVE_PIX")->Clear();
}

void TF_Entidade2_Fornecedor::memChavePixKeyPress(QObject*, QChar& key)
{
    const TTipoChavePix* t = PorIndice(rdgTipoChavePix->ItemIndex());
    // Characters are filtered (Enter included); Backspace, Tab and the editing shortcuts pass.
    const bool caractere = key.isPrint() || key == QLatin1Char('\r');
    if (t && t->soDigitos && caractere && !IsDigit(key)) {
        key = QChar();
        return;
    }
    if (t && t->prefixo55) {
        const QString texto = memChavePix->toPlainText();
        if (texto.length() == 1 && IsDigit(texto.at(0))) {
            memChavePix->setPlainText(QStringLiteral("+55") + texto);
            memChavePix->moveCursor(QTextCursor::End);
        }
    }
    // The maximum length of the type holds for every key.
    if (caractere && MaxChavePix > 0 && !memChavePix->textCursor().hasSelection() &&
        memChavePix->toPlainText().length() >= MaxChavePix)
        key = QChar();
}

void TF_Entidade2_Fornecedor::memChavePixExit(QObject*)
{
    const TTipoChavePix* t = PorIndice(rdgTipoChavePix->ItemIndex());
    if (!t)
        return;
    const QString recusa = t->aoSair(memChavePix->toPlainText().trimmed());
    if (recusa.isEmpty())
        return;
    MessageDlg(recusa, MsgKind::Error, kOK);
    if (memChavePix->isVisible() && memChavePix->isEnabled())
        memChavePix->setFocus();
    Abort();
}
