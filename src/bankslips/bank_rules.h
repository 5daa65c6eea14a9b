#pragma once
// Shared pieces of the bank classes: the dispatch to a bank class by code, the field helpers of the
// per-bank rules and the factories of the 27 classes (one bank_<code>.cpp each).

#include "bankslips/check_digits.h"
#include "bankslips/model.h"

// The account of the title's beneficiary.
inline const TgbContaBancaria& ContaCedente(const TgbTitulo& t)
{
    return t.Cedente().ContaBancaria();
}

// The dispatch code of a title's bank: its code to three characters, bank 229 served as 237.
QString CodigoBancoTitulo(const TgbTitulo& titulo);

// The class of `codigo` (taken as given); raises `semClasse` ("%s" = the code) when none.
TgbBancoClasse ClasseBancoOuFalha(const QString& codigo, const QString& semClasse);
// Raises `semOperacao` ("%s" = the code).
[[noreturn]] void FalhaOperacaoBanco(const QString& codigo, const QString& semOperacao);

// Trimmed UsoBanco.
QString UsoBancoAparado(const TgbTitulo& t);
// Width that never cuts the beneficiary code: its length when above 7, else 7.
int LarguraCodigoCedente(const TgbTitulo& t);

// CodigoAgencia:4 + Carteira:3 + NossoNumero:10, the number of the Mod-10 family (212, 224, 246,
// 604, 643, 707).
QString NumeroAgenciaCarteiraNossoNumero(const TgbTitulo& t);
// CodigoAgencia:4 + Carteira:3 + CodigoConvenio:7 + NossoNumero:10 + Modulo10 of the number above.
QString CampoLivreAgenciaCarteiraConvenio(const TgbTitulo& t);
// Carteira:2 + NossoNumero:11 (the our-number string of 237, 329, 457).
QString NumeroCarteiraNossoNumero11(const TgbTitulo& t);
// Modulo-11 weights 2 to 7 over 13 digits: remainder 1 gives "P", 0 gives "0", else 11 - r.
QString DigitoRegraP(const QString& numero);
// CodigoAgencia:4 + Carteira:2 + nossoNumero13 + conta7 + "0" (237, 329, 457).
QString CampoLivreBradesco(const TgbTitulo& t, const QString& nossoNumero13, const QString& conta7);
// The plain forms of 237, 329 and 457: rule P over Carteira:2 + NossoNumero:11, and the free field
// with NossoNumero:11 and NumeroConta:7.
QString DigitoBradesco(const TgbTitulo& t);
QString CampoLivreBradescoConta(const TgbTitulo& t);

// Species codes of banks 104 and 347; empty for a species without a code.
QString EspecieDocumento104(TEspecieDocumento especie);
QString EspecieDocumento347(TEspecieDocumento especie);

// A bank class with the four slip operations.
TgbBancoClasse NovaClasseBanco(TgbBancoClasse::GetNomeBancoFn nome, TgbBancoClasse::CalcularDigitoNossoNumeroFn digito,
                               TgbBancoClasse::GetCampoLivreCodigoBarraFn campoLivre, TgbBancoClasse::FormatarBoletoFn formatar);

// Modulo10 of NumeroAgenciaCarteiraNossoNumero: the our-number digit of 212, 224, 246, 604, 643, 707.
QString DigitoAgenciaCarteiraNossoNumero(const TgbTitulo& t);

TgbBancoClasse ClasseBanco001();
TgbBancoClasse ClasseBanco004();
TgbBancoClasse ClasseBanco021();
TgbBancoClasse ClasseBanco033();
TgbBancoClasse ClasseBanco104();
TgbBancoClasse ClasseBanco212();
TgbBancoClasse ClasseBanco224();
TgbBancoClasse ClasseBanco237();
TgbBancoClasse ClasseBanco246();
TgbBancoClasse ClasseBanco275();
TgbBancoClasse ClasseBanco329();
TgbBancoClasse ClasseBanco341();
TgbBancoClasse ClasseBanco347();
TgbBancoClasse ClasseBanco356();
TgbBancoClasse ClasseBanco399();
TgbBancoClasse ClasseBanco409();
TgbBancoClasse ClasseBanco422();
TgbBancoClasse ClasseBanco453();
TgbBancoClasse ClasseBanco457();
TgbBancoClasse ClasseBanco479();
TgbBancoClasse ClasseBanco604();
TgbBancoClasse ClasseBanco643();
TgbBancoClasse ClasseBanco653();
TgbBancoClasse ClasseBanco707();
TgbBancoClasse ClasseBanco745();
TgbBancoClasse ClasseBanco748();
TgbBancoClasse ClasseBanco756();
