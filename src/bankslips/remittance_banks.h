#pragma once
// Remittance and return operations of the bank classes: the layouts of banks 341 and 653 (CNAB 400)
// and of bank 104 (CNAB 240 and CNAB 400), the answers of the banks without a layout, and their
// installation in the bank classes.

#include "bankslips/cnab.h"
#include "bankslips/model.h"

#include <QStringList>

#include <memory>

// Installs GerarRemessa and LerRetorno in the 27 bank classes; later calls do nothing.
void RegistrarArquivosBancos();

// Banks 341 and 653: the same 400-character layout, each checking its own code. The return
// readers take the file's lines one at a time, or lines in memory.
bool GerarRemessa341(TgbCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno341(TgbCobranca& ACobranca, CnabLeitor& Retorno);
bool LerRetorno341(TgbCobranca& ACobranca, const QStringList& Retorno);
bool GerarRemessa653(TgbCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno653(TgbCobranca& ACobranca, CnabLeitor& Retorno);
bool LerRetorno653(TgbCobranca& ACobranca, const QStringList& Retorno);

// Bank 104: the remittance layout chosen by LayoutArquivo, the return layout by the record length.
bool GerarRemessa104(TgbCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno104(TgbCobranca& ACobranca, CnabLeitor& Retorno);
bool LerRetorno104(TgbCobranca& ACobranca, const QStringList& Retorno);
bool GerarRemessaCNAB240(TgbCobranca& ACobranca, QStringList& Remessa);
bool GerarRemessaCNAB400(TgbCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB240(TgbCobranca& ACobranca, CnabLeitor& Retorno);
bool LerRetornoCNAB400(TgbCobranca& ACobranca, CnabLeitor& Retorno);

// Inscription code of a party in the 400-character layouts: "01", "02", "03".
QString CodigoInscricao400(TTipoInscricao tipo);
// CPF or CNPJ as a numeric field: the usual punctuation (".", "-", "/") is dropped, then the digits
// are checked like every numeric field.
QString CnabDocumento(const QString& valor, int tamanho, const QString& campo, const TgbTitulo* titulo);
// The payer's fields of a 400-character detail (positions 219 to 351); the name takes
// `larguraNome` characters from position 235.
void CamposPagador400(CnabRegistro& detalhe, const TgbTitulo& titulo, int larguraNome);
// The header of a 400-character remittance with the fields the layouts share: 1-30, 47-100 (the
// first title's beneficiary and account, `nomeBanco` or, when empty, the name of the account's
// bank, the file date) and 395-400. Fails for a collection without titles.
CnabRegistro HeaderRemessa400(const TgbCobranca& ACobranca, const QString& nomeBanco);
// The trailer of a 400-character remittance: "9" and the titles plus 2.
QString Trailer400(int titulos);
// What the header of a 400-character return gives every title.
struct Retorno400 {
    TDateTime dataArquivo = 0;
    int numeroArquivo = 0;
    // A new title holding the header's data: every record starts from it, so nothing of one
    // record carries over to the next.
    std::unique_ptr<TgbTitulo> modelo;
};
// Takes and checks the header of a 400-character return: not empty, `naoRetorno` when it does not
// begin with "02RETORNO01COBRANCA", the bank code at 77-79, its length; reads the beneficiary's
// name, the date and the file number (5 digits from `posicaoNumero`). Empties Titulos first.
Retorno400 VerificarRetorno400(TgbCobranca& ACobranca, CnabLeitor& Retorno, const QString& codigo, const QString& nome,
                               const QString& naoRetorno, int posicaoNumero);

// The seven amounts of a 400-character return detail (positions 153 to 292).
void ValoresRetorno400(const CnabLinha& detalhe, TgbTitulo& titulo);
// Runs `ler`, which adds the titles of a return; when it fails, Titulos is emptied again so that
// a refused file leaves no titles, and the failure passes on.
template <class Ler> void LerTodosOuNenhum(TgbCobranca& ACobranca, Ler ler)
{
    const CnabHeapLeitura heap;
    try {
        ler();
    } catch (...) {
        ACobranca.Titulos.Clear();
        throw;
    }
}

// A record of a return file whose length is not the layout's is refused, naming its line.
void VerificarTamanho(const CnabLinha& registro, int tamanho);

// Puts the beneficiary of a 400-character detail into the header's title `modelo`, which each
// record's title copies: type of registration `tipo`, document 4-17, agency 18-21, account
// contaInicio..contaFim and its digit at `digito` (with `codigoCedente`, the account and its digit
// are also the beneficiary code). Records that repeat the beneficiary leave `modelo` as it is, so
// that their titles share one beneficiary; one that differs gives it a beneficiary of its own.
void CedenteRetorno400(const CnabLinha& detalhe, TgbTitulo& modelo, TTipoInscricao tipo, int contaInicio, int contaFim,
                       int digito, bool codigoCedente);

// Reads the records after the header of a 400-character return, one at a time: for each detail
// (type "1") `cedente(linha, modelo)` may change the header's title, then a new copy of it is
// filled by `preencher(linha, titulo)` and taken by Titulos; the trailer (type "9") must be the last record and count every record of the file
// (positions 395-400). Any other record, a record of another length or a file without its trailer
// is refused naming the line. Then the file's date and number are stored. All or nothing, as
// LerTodosOuNenhum.
template <class Cedente, class Preencher>
void LerDetalhes400(TgbCobranca& ACobranca, CnabLeitor& Retorno, const Retorno400& r, Cedente cedente, Preencher preencher)
{
    LerTodosOuNenhum(ACobranca, [&] {
        int registros = 1;  // the header
        for (;;) {
            const CnabLinha* l = Retorno.ProximoRegistro();
            if (!l)
                break;
            VerificarTamanho(*l, 400);
            ++registros;
            if (l->Em(1, u'9')) {
                const long long informados = l->Inteiro(395, 400, QStringLiteral("quantidade de registros"));
                if (informados != registros)
                    l->Falha(
                        QStringLiteral("o trailer informa %1 registros, mas o arquivo tem %2").arg(informados).arg(registros));
                if (const CnabLinha* depois = Retorno.ProximoRegistro())
                    depois->Falha(QStringLiteral("há registros depois do trailer (tipo 9)"));
                return;
            }
            if (!l->Em(1, u'1'))
                l->Falha(QStringLiteral("tipo de registro desconhecido: \"%1\"").arg(l->Texto().left(1)));
            cedente(*l, *r.modelo);
            auto t = std::make_unique<TgbTitulo>(static_cast<const TgbTituloDados&>(*r.modelo));
            preencher(*l, *t);
            ACobranca.Titulos.Add(std::move(t));
            CnabHeapLeitura::Acompanhar();
        }
        // Named by the last record's line: records are the file's lines up to the end.
        CnabLinha(QString(), registros)
            .Falha(QStringLiteral("o último registro não é o trailer (tipo 9): o arquivo está incompleto"));
    });
    ACobranca.DataArquivo = r.dataArquivo;
    ACobranca.NumeroArquivo = r.numeroArquivo;
}
