#!/usr/bin/env python3
"""Writes res/Languages/de.lng, the German language file (UTF-16 LE with a
byte-order mark, CR LF line ends), and checks that it covers every key of the
built-in English table in src/lang/default_texts.cpp.

Usage: scripts/make_german_language_file.py [output path]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

GERMAN = {
    "DLG_HEADERS": "Benutzerdefinierte Kopfzeilen",
    "DLG_ERRORS": "Sendefehler",
    "DLG_ATTACH": "Nachrichtenanhänge",
    "DLG_MSGEDIT": "Nachrichteneditor",
    "DLG_OPTIONS": "Optionen",
    "DLG_TESTMAIL": "Testversand",
    "UI_OK": "OK",
    "UI_CANCEL": "Abbrechen",
    "UI_CLOSE": "Schließen",
    "UI_ERROR": "Fehler",
    "UI_SIZE1": "Bytes",
    "UI_SIZE2": "KB",
    "UI_SIZE3": "MB",
    "UI_NEWACC1": "(Neues Konto)",
    "UI_NEWACC2": "Unbenanntes Konto",
    "UI_CMDMODE": "(Befehlsmodus)",
    "UI_USEDEFAULT": "Englisch (Standard)",
    "UI_MSGFMT1": "Nur Text",
    "UI_MSGFMT2": "HTML",
    "UI_TOOLBAR1": "Senden",
    "UI_TOOLBAR2": "Löschen",
    "UI_TOOLBAR3": "Optionen",
    "UI_TOOLBAR4": "Hilfe",
    "UI_TOOLBAR5": "Anhalten",
    "UI_SEND": "Rundschreiben &senden",
    "UI_STOP": "Rundschreiben &anhalten",
    "UI_TEST": "&Testversand senden",
    "UI_MSGADD": "Nachricht &hinzufügen",
    "UI_MSGEDIT": "Nachricht &bearbeiten",
    "UI_MSGDELETE": "Nachricht &löschen",
    "UI_OPTIONS": "&Optionen",
    "UI_BACKUP1": "Alle Daten &sichern",
    "UI_BACKUP2": "Sicherung speichern",
    "UI_RESTORE1": "Aus Sicherung &wiederherstellen",
    "UI_RESTORE2": "Sicherung wiederherstellen",
    "UI_ADRFILES": "Adressdateien",
    "UI_BAKFILES": "PostVane-Sicherungsdateien",
    "UI_LOGFILES": "Protokolldateien",
    "UI_MSGFILES": "Nachrichtendateien",
    "UI_VIEWLOG": "&Protokoll anzeigen",
    "UI_UPDATE": "&Aktualisieren",
    "UI_CONTENTS": "&Inhalt",
    "UI_ABOUT": "Ü&ber",
    "UI_EXIT": "&Beenden",
    "UI_ACCDELETE": "Konto &löschen",
    "UI_ATTDLG1": "&Hinzufügen",
    "UI_ATTDLG2": "&Entfernen",
    "UI_ATTDLG3": "Angehängte Datei",
    "UI_ATTDLG4": "Größe",
    "UI_MSGEDIT1": "&Betreff:",
    "UI_MSGEDIT2": "&Anhänge...",
    "UI_MSGEDIT3": "&Importieren...",
    "UI_MSGEDIT4": "&Speichern unter...",
    "UI_ADDRADD": "Adresse &hinzufügen",
    "UI_ADDREDIT": "Adresse &bearbeiten",
    "UI_ADDRPASTE": "&Einfügen",
    "UI_ADDRIMPORT": "&Importieren...",
    "UI_ADDREXPORT": "E&xportieren...",
    "UI_ADDRDELETE": "&Löschen...",
    "UI_ADDRCLEAR": "Liste &leeren...",
    "UI_ADDR1": "Empfängeradresse hinzufügen",
    "UI_ADDR2": "Empfängeradresse bearbeiten",
    "UI_AUTHAUTO": "(Nur wenn erforderlich)",
    "UI_AUTHNEVER": "(Nie anmelden)",
    "UI_ALLMSG": "Alle Nachrichten",
    "UI_ADDRLIST": "Empfängeradressen",
    "UI_MSGLIST1": "Betreff",
    "UI_MSGLIST2": "Größe",
    "UI_MSGLIST3": "Dateien",
    "UI_MSGLIST4": "Zuletzt gesendet",
    "UI_TAB1": "Adressen",
    "UI_TAB2": "Nachrichten",
    "UI_TAB3": "Optionen",
    "UI_HEADER": "Benutzerdefinierte Kopfzeile",
    "UI_MSGIMPORT": "Nachrichtendatei importieren",
    "UI_MSGEXPORT": "Nachricht speichern",
    "UI_TEMPSUBJ": "(Kein Betreff)",
    "UI_TEMPATT": "Keine",
    "UI_TEMPSENT": "Nicht gesendet",
    "UI_HDRLBL1": "Für dieses Konto sind %count% benutzerdefinierte Kopfzeilen festgelegt.",
    "UI_HDRLBL2": "Keine benutzerdefinierten Kopfzeilen festgelegt.",
    "UI_CFGNAME": "Kontoname",
    "UI_CFGSERVER": "SMTP-Server",
    "UI_CFGUSERNAME": "SMTP-Benutzername (optional)",
    "UI_CFGPASSWORD": "SMTP-Kennwort (optional)",
    "UI_CFGAUTHMODE": "Anmeldeverfahren",
    "UI_CFGFROMADDR": "Absenderadresse",
    "UI_CFGFROMNAME": "Absendername",
    "UI_CFGHEADERS": "Benutzerdefinierte Kopfzeilen",
    "UI_OPTION01": "Nachrichtenvorlage",
    "UI_OPTION02": "Inhaltstyp",
    "UI_OPTION03": "Zeichensatz",
    "UI_OPTION04": "Max. Nachrichten je Verbindung",
    "UI_OPTION05": "Computername",
    "UI_OPTION06": "Fehler übergehen",
    "UI_OPTION07": "Protokolldatei",
    "UI_OPTION08": "Sprache",
    "UI_OPTION09": "Standard-Anhangtext",
    "UI_OPTION10": "ISO-Codes anzeigen",
    "MSG_BUSY": "PostVane ist gerade beschäftigt. Möchten Sie das Programm wirklich jetzt beenden?",
    "MSG_UNSAVED": "Wenn Sie das Programm beenden, ohne einen Kontonamen einzugeben, gehen Ihre "
                   "Änderungen verloren. Möchten Sie jetzt beenden?",
    "MSG_SAVING": "Einstellungen werden gespeichert, bitte warten...",
    "MSG_STOPPING": "Das Rundschreiben wird angehalten, bitte warten...",
    "MSG_SENDSTOP": "Der Versand wurde angehalten.",
    "MSG_WARNING": "WARNUNG: Dieses Programm darf NICHT zum Versand unerwünschter Werbung "
                   "verwendet werden!",
    "MSG_SENDASK": "Jetzt ein Rundschreiben mit der aktuellen Kontokonfiguration senden?<br><br>"
                   "Konto: %account%<br>Nachricht: %subject%",
    "MSG_SENDINIT": "Versand für %account% wird vorbereitet - %messages% Empfängeradresse(n) "
                    "gefunden.",
    "MSG_SENDENCODE": "Anhang %file% wird kodiert (%index% von %count%)...",
    "MSG_SENDERRS": "Fehler werden während des Versands übergangen.",
    "MSG_SENDEXIT": "Versand beendet.",
    "MSG_SENDMSG1": "Senden an '%addr%' (%msg% von %count% Nachrichten)...",
    "MSG_SENDMSG2": "Nachricht wird abgeschlossen.",
    "MSG_SENDRESULT": "%sent% von %count% Nachricht(en) wurden erfolgreich gesendet.",
    "MSG_STATUS": "Daten werden geladen",
    "MSG_LOADING": "Kontodatenbank wird geladen, bitte warten...",
    "MSG_LOADACC": "Kontenliste wird geladen, bitte warten...",
    "MSG_LOADADDR": "Adressliste wird geladen, bitte warten...",
    "MSG_LOADMSG": "Nachrichtenliste wird geladen, bitte warten...",
    "MSG_EXPORTING": "Adressliste wird exportiert, bitte warten...",
    "MSG_IMPORTING": "Adressliste wird importiert, bitte warten...",
    "MSG_EXPORTLBL": "E-Mail-Adresse",
    "MSG_EXPORTOK": "Vorgang erfolgreich. %count% E-Mail-Adresse(n) wurden exportiert.",
    "MSG_IMPORTOK": "Vorgang erfolgreich. %count% E-Mail-Adresse(n) wurden importiert.",
    "MSG_ATTACH1": "%files% Anhang/Anhänge. Gesamtgröße %size%",
    "MSG_ATTACH2": "Keine Anhänge.",
    "MSG_ATTACH3": "Anhang einfügen",
    "MSG_TEST1": "Geben Sie eine einzelne E-Mail-Adresse für die Testnachricht ein und wählen Sie "
                 "'OK'.<br><br>Wählen Sie 'Abbrechen', um den Testversand jetzt abzubrechen.",
    "MSG_TEST2": "Testnachricht|Dies ist eine 'Test'-Nachricht im Textformat, gesendet mit dem "
                 "Rundschreiben-Programm PostVane - https://postvane.example.org.",
    "MSG_COUNTADDR": "%count% E-Mail-Adresse(n) in diesem Konto.",
    "MSG_COUNTMSG": "%count% Nachricht(en) in diesem Konto.",
    "MSG_CLEARACC": "Möchten Sie das ausgewählte Konto wirklich leeren?<br>Das Konto kann nach "
                    "dem Löschen nicht wiederhergestellt werden.",
    "MSG_ADDREDIT": "Geben Sie eine Empfängeradresse in der Form name@domain ein...",
    "MSG_ADDRDEL": "Möchten Sie die ausgewählten E-Mail-Adressen wirklich aus der Liste löschen?",
    "MSG_ADDRCLEAR": "Möchten Sie wirklich alle Empfängeradressen aus der Liste löschen?",
    "MSG_MSGDEL": "Die ausgewählte Nachricht wird endgültig gelöscht. Fortfahren?",
    "MSG_UPGRADE1": "PostVane hat festgestellt, dass Sie von einer früheren Version aktualisieren."
                    "<br>Die Datendateien der neuen Version sind bereits vorhanden. Möchten Sie "
                    "diese Dateien überschreiben?",
    "MSG_UPGRADE2": "PostVane hat festgestellt, dass Sie von einer früheren Version aktualisieren."
                    "<br>Die vorhandenen Datendateien werden jetzt an die Orte der neuen Version "
                    "verschoben.",
    "MSG_BACKUP": "Die Sicherung wurde erfolgreich abgeschlossen.",
    "MSG_RESTORE": "Die Wiederherstellung wurde erfolgreich abgeschlossen.",
    "MSG_UNINSTALL": "Möchten Sie auch die Konto- und Einstellungsdateien von PostVane entfernen? "
                     "Die Dateien werden endgültig gelöscht.",
    "TIP_DEFAULT": "Hilfe erhalten Sie mit F1",
    "TIP_CFGNAME": "Geben Sie einen Namen für dieses Konto ein. Sobald er zum ersten Mal "
                   "eingegeben ist, wird das Konto angelegt und gespeichert.",
    "TIP_CFGSERVER": "Geben Sie den Namen eines SMTP-fähigen Mailservers ein, zum Beispiel "
                     "smtp.example.com. Sie müssen berechtigt sein, diesen Server zu benutzen.",
    "TIP_CFGUSERNAME": "Wenn Ihr SMTP-Server eine Anmeldung verlangt, müssen Sie hier einen "
                       "gültigen Benutzernamen eingeben.",
    "TIP_CFGPASSWORD": "Wenn Ihr SMTP-Server eine Anmeldung verlangt, müssen Sie hier ein "
                       "gültiges Kennwort eingeben.",
    "TIP_CFGAUTHMODE": "Wählen Sie das Anmeldeverfahren, das Ihr SMTP-Server verlangt. Ohne "
                       "Benutzername und Kennwort wird diese Einstellung nicht beachtet.",
    "TIP_CFGFROMADDR": "Geben Sie die E-Mail-Adresse ein, an die Antworten der Empfänger auf "
                       "Ihre Nachricht gehen.",
    "TIP_CFGFROMNAME": "Geben Sie den Namen ein, der im Kopffeld 'FROM' der gesendeten E-Mails "
                       "steht.",
    "TIP_CFGHEADERS": "Erweiterte Einstellung. Wählen Sie die Schaltfläche rechts neben diesem "
                      "Feld, um eigene Kopfzeilen für dieses Konto einzugeben.",
    "TIP_EDITHEADERS": "Geben Sie jede Kopfzeile ein, die Sie für dieses Konto brauchen. Name "
                       "und Wert müssen durch einen Doppelpunkt (:) getrennt sein. Die "
                       "Kopfzeilen werden beim Versand mit jeder Nachricht gesendet.",
    "TIP_ACCLIST": "Liste der Versandkonten<br><br>Der erste Eintrag ist die leere "
                   "Standardkonfiguration",
    "TIP_MAINTAB": "Wählt die Eigenschaftsseiten des ausgewählten Kontos",
    "TIP_MSGSEND": "Sendet ein Rundschreiben mit dem ausgewählten Konto",
    "TIP_MSGTEST": "Sendet einen Testversand an die angegebene E-Mail-Adresse",
    "TIP_MSGSTOP": "Hält das laufende Rundschreiben an, sobald die aktuelle Nachricht gesendet ist",
    "TIP_OPTIONS1": "Zeigt die Programmeinstellungen an",
    "TIP_VIEWLOG": "Zeigt die Protokolldatei an, falls eine eingestellt ist.",
    "TIP_BACKUP": "Speichert Konten und Einstellungen in einer Sicherungsdatei.",
    "TIP_RESTORE": "Stellt Konten und Einstellungen aus einer Sicherungsdatei wieder her.",
    "TIP_ADDRLIST": "Liste der Empfänger des Rundschreibens",
    "TIP_ADDREDIT": "Fügt eine Empfängeradresse hinzu oder bearbeitet sie",
    "TIP_ADDRPASTE": "Übernimmt eine Liste von E-Mail-Adressen aus der Zwischenablage",
    "TIP_ADDRIMPORT": "Importiert eine Liste von E-Mail-Adressen aus einer Textdatei",
    "TIP_ADDREXPORT": "Exportiert die Liste der E-Mail-Adressen in eine Textdatei",
    "TIP_ADDRDELETE": "Löscht die ausgewählte E-Mail-Adresse aus der Liste",
    "TIP_ADDRCLEAR": "Löscht alle E-Mail-Adressen aus der Liste",
    "TIP_MSGLIST": "Liste der Nachrichten, die mit diesem Konto gesendet werden können oder "
                   "gesendet wurden",
    "TIP_MSGEDIT": "Bearbeitet die ausgewählte Nachricht oder fügt eine neue hinzu",
    "TIP_MSGDELETE": "Löscht die ausgewählte Nachricht",
    "TIP_TOOLBAR": "Symbolleiste mit den häufigsten Befehlen",
    "TIP_STATUS": "Status des Programms. Wird beim Versand eines Rundschreibens verwendet",
    "TIP_AT_ADD": "Wählt eine weitere Datei als Anhang",
    "TIP_AT_REMOVE": "Entfernt die ausgewählte Datei aus der Liste",
    "TIP_AT_LIST": "Liste der Dateien, die mit der ausgewählten Nachricht gesendet werden",
    "TIP_AT_STAT": "Anzahl der angehängten Dateien und ihre Gesamtgröße",
    "TIP_ACCDELETE": "Löscht das ausgewählte Versandkonto",
    "TIP_MSGSUBJECT": "Betreffzeile der zu sendenden E-Mail",
    "TIP_MSGCONTYPE": "Inhaltstyp der E-Mail; in diesem 'Content-Type'-Format liegt der "
                      "Nachrichtentext vor",
    "TIP_MSGCHARSET": "Zeichensatz der E-Mail",
    "TIP_MSGCONTENT": "Der eigentliche Text der E-Mail. Er muss im Format des Feldes "
                      "'Content-Type' vorliegen",
    "TIP_MSGATTACH": "Bearbeitet die Liste der Dateien, die Sie anhängen möchten",
    "TIP_MSGIMPORT": "Wählt eine Datei als Nachrichtentext",
    "TIP_MSGSAVEAS": "Speichert die Nachricht als Textdatei",
    "TIP_CONTENTS": "Zeigt die Hilfe an",
    "TIP_UPDATE": "Sucht auf unserer Website nach Programmaktualisierungen",
    "TIP_ABOUT": "Zeigt Logo und Copyright dieses Programms an",
    "TIP_OK": "Übernimmt die Änderungen und schließt den Dialog",
    "TIP_CANCEL": "Verwirft die Änderungen und schließt den Dialog",
    "TIP_EXIT": "Beendet das Programm",
    "TIP_OPTIONS2": "Einstellungen, die die Arbeitsweise von PostVane bestimmen. Doppelklicken "
                    "Sie auf einen Wert, um ihn zu ändern.",
    "TIP_CONFIG": "Einstellungen dieses Kontos. Doppelklicken Sie auf einen Wert, um ihn zu "
                  "ändern.",
    "TIP_OPTION01": "Vorlagendatei für den Text neuer Nachrichten.",
    "TIP_OPTION02": "Der 'Content-Type' neuer Nachrichten.",
    "TIP_OPTION03": "Der Zeichensatz neuer Nachrichten.",
    "TIP_OPTION04": "Die höchste Zahl von Nachrichten je Verbindung. Nützlich für Server, die "
                    "die Menge gleichzeitig gesendeter E-Mails begrenzen.",
    "TIP_OPTION05": "Der Name (oder die IP-Adresse) des Computers, der beim Versand dem "
                    "SMTP-Server gemeldet wird. Ohne Eintrag wird der Rechnername verwendet.",
    "TIP_OPTION06": "Schalten Sie diese Einstellung ein, um Fehler beim Versand an mehrere "
                    "Empfänger zu übergehen und fortzufahren.",
    "TIP_OPTION07": "Ort einer Protokolldatei, in die PostVane bei der Arbeit schreibt.",
    "TIP_OPTION08": "Sprache der Oberfläche von PostVane. Die Liste zeigt die verfügbaren "
                    "Unicode-Sprachdateien (LNG). Nach Änderungen an den Sprachdateien muss "
                    "PostVane neu gestartet werden.",
    "TIP_OPTION09": "Der Text, der an jede gesendete Nachricht angehängt wird. Höchstens 512 "
                    "Zeichen. Leeren Sie diese Einstellung, wenn kein Anhangtext gewünscht ist.",
    "TIP_OPTION10": "Schalten Sie diese Einstellung ein, um ISO-Zeichensatzcodes statt "
                    "beschreibender Namen anzuzeigen.",
    "ERR_DATABASE": "Die Kontodatenbank ist beschädigt oder ungültig.",
    "ERR_SENDACC": "Es wurde kein gültiges Konto ausgewählt.",
    "ERR_SENDSVR": "Es wurde kein SMTP-Server für den Postausgang angegeben.",
    "ERR_SENDADDR1": "Ungültige Absenderadresse angegeben.",
    "ERR_SENDADDR2": "Keine Empfängeradressen vorhanden.",
    "ERR_SENDMSG1": "Es wurde keine Nachricht zum Senden ausgewählt.",
    "ERR_SENDMSG2": "Die Nachricht hat keinen Inhalt.",
    "ERR_SENDMSG3": "Sie haben für diesen Versand keine Nachricht ausgewählt.<br>Bitte fügen "
                    "Sie eine Nachricht hinzu oder wählen Sie eine aus und versuchen Sie es "
                    "erneut.",
    "ERR_SENDFILE1": "Dateianhang fehlt (%file%).",
    "ERR_SENDFILE2": "Anhang konnte nicht kodiert werden (%file%).",
    "ERR_SENDCONN1": "Verbindung zu %server% fehlgeschlagen.",
    "ERR_SENDCONN2": "Die Serververbindung konnte nicht geschlossen werden.",
    "ERR_SENDSIZE": "Nachricht zu groß. Der Server begrenzt die Nachrichtengröße auf %maxsize%.",
    "ERR_SENDRCPT1": "Ungültige Empfängeradresse '%addr%'.",
    "ERR_SENDRCPT2": "Fehler bei RCPT TO: %response%.",
    "ERR_SENDRSET": "Fehler bei RSET: %response%.",
    "ERR_SENDFROM": "Fehler bei MAIL FROM: %response%.",
    "ERR_SENDDATA": "Fehler bei DATA: %response%.",
    "ERR_SENDEND": "Fehler beim Nachrichtenende: %response%.",
    "ERR_SENDLIST1": "Beim Versand sind folgende Fehler aufgetreten...",
    "ERR_SENDLIST2": "Beim Versand sind %errors% Fehler aufgetreten.",
    "ERR_EXPORT1": "Der Adressexport ist fehlgeschlagen.",
    "ERR_IMPORT1": "Der Adressimport ist fehlgeschlagen.",
    "ERR_IMPORT2": "Es gab keine gültigen E-Mail-Adressen zum Importieren.",
    "ERR_IMPORT3": "Die Datei ist keine Textdatei: sie enthält Binärdaten.",
    "ERR_MSGIMPORT": "Die Nachrichtendatei konnte nicht importiert werden. Bitte prüfen Sie, ob "
                     "die Datei zugänglich ist, und versuchen Sie es erneut.",
    "ERR_MSGEXPORT": "Die Nachricht konnte nicht in die angegebene Datei gespeichert werden. "
                     "Bitte prüfen Sie, ob die Datei zugänglich ist, und versuchen Sie es erneut.",
    "ERR_MSGCHARSET": "Der Zeichensatz %charset% kann diese Zeichen der Nachricht nicht "
                      "darstellen: %characters%<br><br>Wählen Sie OK, um die Nachricht als "
                      "Unicode (UTF-8) zu speichern, oder Abbrechen, um zum Editor zurückzukehren.",
    "ERR_ADDREDIT": "Die eingegebene Adresse ist ungültig. Es können nur E-Mail-Adressen in der "
                    "Form name@domain eingegeben werden.",
    "ERR_TEST": "Für den Testversand wurde keine Nachricht ausgewählt. Möchten Sie eine "
                "einfache Standard-Textnachricht senden oder eine Nachricht dieses Kontos "
                "auswählen?",
    "ERR_CMDFAIL": "Die Skriptdatei ist ungültig oder fehlt. Bitte lesen Sie in der "
                   "PostVane-Dokumentation nach, wie die Befehlszeile verwendet wird.",
    "ERR_UPGRADE": "PostVane konnte die Datendateien nicht an die neuen Orte verschieben. "
                   "Möglicherweise fehlen die nötigen Berechtigungen. Bitte sorgen Sie dafür, "
                   "dass PostVane die nötigen Berechtigungen hat, und versuchen Sie es erneut.",
    "ERR_BACKUP": "Die Sicherung in die Datei ist fehlgeschlagen. Bitte prüfen Sie, ob die "
                  "Sicherungsdatei gültig und zugänglich ist.",
    "ERR_RESTORE": "Die Wiederherstellung aus der Datei ist fehlgeschlagen. Bitte prüfen Sie, "
                   "ob die Sicherungsdatei gültig und zugänglich ist.",
    "ERR_SAVE": "Die Konten konnten nicht in %file% gespeichert werden.<br>Es ging nichts "
                "verloren: PostVane bleibt geöffnet. Bitte prüfen Sie, ob der Datenordner "
                "beschreibbar ist, und versuchen Sie es erneut.",
    # Encrypted connections (as shipped in de.lng).
    "UI_CFGSECURE": 'Sicherheit',
    "TIP_CFGSECURE": 'Wählen Sie, wie die Verbindung zum SMTP-Server verschlüsselt wird: STARTTLS (meist Port 587) oder SSL/TLS ab dem ersten Byte (meist Port 465). Ein Servertext, der mit smtps:// oder smtp+starttls:// beginnt, wählt dies selbst.',
    "UI_SECNONE": 'Keine',
    "UI_SECSTARTTLS": 'STARTTLS',
    "UI_SECTLS": 'SSL/TLS',
    "UI_TLSINFO": 'Verschlüsselte Verbindung: %protocol%, %cipher%',
    "UI_TLSRESUMED": 'TLS-Sitzung fortgesetzt.',
    "ERR_TLSISSUER": 'Dem Zertifikat von %server% wird nicht vertraut: unbekannter Aussteller (%detail%).',
    "ERR_TLSEXPIRED": 'Das Zertifikat von %server% ist abgelaufen.',
    "ERR_TLSNOTYET": 'Das Zertifikat von %server% ist noch nicht gültig.',
    "ERR_TLSNAME": 'Das Zertifikat von %server% passt nicht zum Servernamen: Namenskonflikt.',
    "ERR_TLSHANDSHAKE": 'Der TLS-Verbindungsaufbau mit %server% ist fehlgeschlagen: %detail%.',
    "ERR_TLSTIMEOUT": 'Der TLS-Verbindungsaufbau mit %server% ist fehlgeschlagen: keine Antwort in der Zeit.',
    "ERR_TLSSETUP": 'TLS konnte nicht eingerichtet werden: %detail%.',
    "ERR_TLSNOSTART": '%server% bietet kein STARTTLS an; es wurde nichts gesendet.',
    "ERR_TLSREFUSED": '%server% hat STARTTLS abgelehnt: %response%.',
    "ERR_TLSINJECT": '%server% hat nach seiner Antwort auf STARTTLS mehr gesendet; die Verbindung wurde getrennt.',
    # Mailouts that survive: the per-recipient record, resume, retries, honest results.
    "MSG_SENDSUMMARY": "%sent% von %count% gesendet, %failed% fehlgeschlagen, %deferred% "
                       "zurückgestellt.",
    "MSG_SENDDOUBT": "%doubt% ungewiss (keine Antwort nach der Nachricht; werden beim "
                     "Fortsetzen erneut gesendet).",
    "MSG_SENDRESUME": "Der unterbrochene Versand wird fortgesetzt: %sent% von %count% wurden "
                      "bereits gesendet, %remaining% stehen aus (%doubt% ungewiss, werden erneut "
                      "gesendet).",
    "MSG_SENDDEFER": "'%addr%' wurde vom Server zurückgestellt (%response%); nächster Versuch "
                     "in %seconds% s.",
    "MSG_SENDWAIT": "Warte %seconds% s, dann werden %count% zurückgestellte Adresse(n) erneut "
                    "versucht...",
    "MSG_SENDRECONNECT": "Die Verbindung ist abgebrochen; neuer Verbindungsversuch in "
                         "%seconds% s...",
    "MSG_SENDRESUMEASK": "Der Versand von '%subject%' aus %account% an diese Adressliste wurde "
                         "unterbrochen: %sent% von %count% wurden gesendet, %remaining% stehen "
                         "aus.<br><br>Fortsetzen und nur an die übrigen Adressen senden, oder "
                         "erneut an alle Adressen senden?",
    "UI_SENDRESUME": "Fortsetzen (%remaining% übrig)",
    "UI_SENDALL": "An alle senden",
    "ERR_RECORDOPEN": "Das Versandprotokoll konnte nicht geöffnet werden (%problem%); dieser "
                      "Versand kann nicht fortgesetzt werden.",
    "ERR_RECORDBUSY": "Dieser Versand läuft gerade in einem anderen PostVane. Es wurde "
                      "nichts gesendet; warten Sie, bis jener Versand beendet ist.",
    "ERR_RECORDWRITE": "Das Versandprotokoll konnte nicht geschrieben werden; der Versand wurde "
                       "beendet, damit kein Empfänger ohne Eintrag beliefert wird. Geben Sie "
                       "Speicherplatz frei und senden Sie erneut, um fortzusetzen.",
    "MSG_SENDPACE": "Höchstens %rate% Nachrichten je Stunde; der Versand endet gegen %time%.",
    "UI_OPTION11": "Max. Nachrichten je Stunde",
    "TIP_OPTION11": "Die meisten Nachrichten, die ein Versand in einer Stunde beginnt, gleichmäßig "
                    "über die Stunde verteilt (0 = keine Grenze). Tragen Sie die Versandgrenze "
                    "Ihres Anbieters ein, damit ein langer Versand nicht mittendrin abgewiesen wird.",
    "UI_OPTION12": "Verbindungen",
    "TIP_OPTION12": "Wie viele Verbindungen zum SMTP-Server ein Versand gleichzeitig nutzt (1 bis "
                    "16). Mehr Verbindungen senden schneller, wenn der Server sie erlaubt; manche "
                    "Anbieter erlauben nur eine.",
    # Encrypted connections.
    "UI_CFGSECURE": "Sicherheit",
    "TIP_CFGSECURE": "Wählen Sie, wie die Verbindung zum SMTP-Server verschlüsselt wird: STARTTLS (meist Port 587) oder SSL/TLS ab dem ersten Byte (meist Port 465). Ein Servertext, der mit smtps:// oder smtp+starttls:// beginnt, wählt dies selbst.",
    "UI_SECNONE": "Keine",
    "UI_SECSTARTTLS": "STARTTLS",
    "UI_SECTLS": "SSL/TLS",
    "UI_TLSINFO": "Verschlüsselte Verbindung: %protocol%, %cipher%",
    "UI_TLSRESUMED": "TLS-Sitzung fortgesetzt.",
    "ERR_TLSISSUER": "Dem Zertifikat von %server% wird nicht vertraut: unbekannter Aussteller (%detail%).",
    "ERR_TLSEXPIRED": "Das Zertifikat von %server% ist abgelaufen.",
    "ERR_TLSNOTYET": "Das Zertifikat von %server% ist noch nicht gültig.",
    "ERR_TLSNAME": "Das Zertifikat von %server% passt nicht zum Servernamen: Namenskonflikt.",
    "ERR_TLSHANDSHAKE": "Der TLS-Verbindungsaufbau mit %server% ist fehlgeschlagen: %detail%.",
    "ERR_TLSTIMEOUT": "Der TLS-Verbindungsaufbau mit %server% ist fehlgeschlagen: keine Antwort in der Zeit.",
    "ERR_TLSSETUP": "TLS konnte nicht eingerichtet werden: %detail%.",
    "ERR_TLSNOSTART": "%server% bietet kein STARTTLS an; es wurde nichts gesendet.",
    "ERR_TLSREFUSED": "%server% hat STARTTLS abgelehnt: %response%.",
    "ERR_TLSINJECT": "%server% hat nach seiner Antwort auf STARTTLS mehr gesendet; die Verbindung wurde getrennt.",
    # Message bodies that cannot be read exactly, attachment names, address forms.
    "MSG_BODYINEXACT": "Der Nachrichtentext konnte im Zeichensatz %charset% nicht genau gelesen "
                       "werden: %count% Bytefolge(n) gehören nicht dazu und werden als "
                       "Ersatzzeichen angezeigt. Beim Speichern des geänderten Textes werden an "
                       "ihrer Stelle Ersatzzeichen geschrieben.<br><br>Wählen Sie Ja, um den "
                       "Text wie angezeigt zu speichern, Nein, um die gespeicherten Bytes in "
                       "einem anderen Zeichensatz neu zu lesen (Ihre Änderungen am Text gehen "
                       "verloren), oder Abbrechen, um zum Editor zurückzukehren.",
    "MSG_BODYREREAD": "Den gespeicherten Nachrichtentext in diesem Zeichensatz lesen:",
    "ERR_MSGCONTROL": "Der Nachrichtentext enthält Steuerzeichen, die kein Text sind und "
                      "verändern können, was der Empfänger liest: %characters%<br><br>Wählen "
                      "Sie OK, um sie zu entfernen, oder Abbrechen, um zum Editor "
                      "zurückzukehren.",
    "ERR_ATTACHBAR": "Die Datei %file% kann nicht angehängt werden: Ihr Name enthält \"|\", "
                     "das die Anhänge einer Nachricht trennt. Bitte benennen Sie die Datei um "
                     "und hängen Sie sie erneut an.",
    "ERR_ATTACHLONG": "Die Datei %file% kann nicht angehängt werden: Ihr Pfad ist länger als "
                      "259 Zeichen. Bitte verschieben oder benennen Sie die Datei um und hängen "
                      "Sie sie erneut an.",
    "ERR_ADDRBRACKET": "Ein \"<\" oder \">\" um die Adresse fehlt.",
    "ERR_ADDRAFTER": "Nach dem schließenden \">\" steht noch Text. Zwischen \"<\" und \">\" "
                     "steht nur die Adresse, und danach folgt nichts.",
    "ERR_ADDRQUOTE": "Der Name hat ein öffnendes Anführungszeichen ohne schließendes.",
    "ERR_ADDRBLANK": "Eine Adresse kann keine Leerzeichen enthalten. Um einen Namen mit der "
                     "Adresse einzugeben, schreiben Sie Name <name@domain.de>.",
    "ERR_ADDRMANY": "Bitte geben Sie jeweils nur eine Adresse ein: \",\" und \";\" trennen "
                    "Adressen.",
    "ERR_ADDRCHAR": "Die Adresse enthält ein Zeichen, das E-Mail-Adressen nicht enthalten "
                    "können (Anführungszeichen, Klammern oder einen umgekehrten Schrägstrich).",
    # Start-up limits and opening files with the desktop.
    "ERR_SWITCHLONG": "Der Wert des Schalters %switch% ist länger als %limit% Zeichen. PostVane "
                      "kürzt keinen Pfad (ein gekürzter Pfad bezeichnet eine andere Datei), "
                      "daher wurde nichts ausgeführt. Bitte geben Sie einen kürzeren Pfad an.",
    "ERR_CMDLINELONG": "Die Befehlszeile ist länger als %limit% Zeichen. PostVane kürzt sie "
                       "nicht (ein gekürzter Schalterwert bezeichnet eine andere Datei), daher "
                       "wurde nichts ausgeführt.",
    "ERR_NODISPLAY": "PostVane kann sein Fenster nicht öffnen: Die Anzeige %display% ist nicht "
                     "erreichbar. Bitte prüfen Sie DISPLAY oder WAYLAND_DISPLAY; der "
                     "Befehlsmodus (/cmd:) braucht keine Anzeige.",
    "ERR_OPENFILE": "Kein Programm auf diesem Computer konnte %file% öffnen.",
    # Menu-bar titles, refused header lines, the options file, results and questions.
    "UI_MENU1": "&Datei",
    "UI_MENU2": "&Nachrichten",
    "UI_MENU3": "E&xtras",
    "UI_MENU4": "&Hilfe",
    "ERR_HDRLINES": "Diese Kopfzeilen wurden nicht angenommen. Bitte korrigieren oder leeren "
                    "Sie sie:",
    "ERR_HDRCOLON": "Zwischen dem Feldnamen und seinem Wert fehlt der Doppelpunkt (:).",
    "ERR_HDRNAME": "Der Feldname vor dem Doppelpunkt fehlt.",
    "ERR_HDRCHARS": "Der Feldname darf nur Buchstaben, Ziffern und Satzzeichen außer dem "
                    "Doppelpunkt enthalten, ohne Leerzeichen.",
    "ERR_HDRVALUE": "Der Wert nach dem Doppelpunkt fehlt.",
    "UI_HDRMORE": "Dieses Konto hat %count% weitere eigene Kopfzeilen. Sie bleiben, wie sie "
                  "sind.",
    "ERR_OPTIONS": "Die Optionen konnten nicht in die Einstellungsdatei %file% geschrieben "
                   "werden. Bitte prüfen Sie, ob die Datei und ihr Ordner beschreibbar sind, "
                   "und versuchen Sie es erneut.",
    "DLG_MAILOUTDONE": "Rundschreiben beendet",
    "MSG_SENDCOUNT": "Empfänger: %count%",
    "MSG_DELACC": "Möchten Sie das Konto '%account%' wirklich löschen?<br>Sie können dieses "
                  "Konto nach dem Löschen nicht wiederherstellen.",
    "ERR_PASTEEMPTY": "Die Zwischenablage enthält keine E-Mail-Adressen. Kopieren Sie Adressen "
                      "(eine pro Zeile oder durch Kommas oder Semikolons getrennt) und wählen "
                      "Sie dann erneut Einfügen.",
    "MSG_RESTOREASK": "Die Sicherung vom %date% wiederherstellen?<br>Sie enthält %count% "
                      "Konto/Konten. Alle Konten und Einstellungen, die PostVane jetzt hat, "
                      "werden durch die der Sicherung ersetzt.",
    "MSG_IMPORTSKIP": "Übersprungen: %duplicates% schon in der Liste, %invalid% ungültig (ein "
                      "\"@\", aber keine gültige Adresse).",
    # Unsubscribe, DKIM and script lines after the tenth.
    "ERR_SENDUNSUBURL": "Die Abmeldeadresse muss eine https://-Adresse sein: \"%url%\".",
    "ERR_SENDUNSUBMAIL": "Ungültige E-Mail-Adresse zum Abmelden: \"%addr%\".",
    "ERR_SENDDKIM": "Die DKIM-Signatur braucht eine Domain, einen Selektor (Buchstaben, Ziffern, Bindestriche und Punkte) und eine Datei mit dem privaten Schlüssel.",
    "ERR_SENDDKIMREAD": "Die DKIM-Schlüsseldatei %file% kann nicht gelesen werden.",
    "ERR_SENDDKIMKEY": "Die DKIM-Schlüsseldatei %file% enthält keinen privaten PEM-Schlüssel (ein mit Passphrase geschützter Schlüssel kann nicht verwendet werden).",
    "ERR_SENDDKIMWEAK": "Der DKIM-Schlüssel in %file% ist zu schwach: Ein RSA-Schlüssel braucht mindestens 1024 Bit.",
    "ERR_SENDDKIMTYPE": "Der DKIM-Schlüssel in %file% ist weder ein RSA- noch ein Ed25519-Schlüssel.",
    "UI_CFGUNSUBURL": "Abmelde-URL",
    "UI_CFGUNSUBMAIL": "Abmeldeadresse",
    "UI_CFGDKIMDOMAIN": "DKIM-Domain",
    "UI_CFGDKIMSELECTOR": "DKIM-Selektor",
    "UI_CFGDKIMKEY": "DKIM-Schlüsseldatei",
    "UI_CFGMAILCHECK": "Abmeldung und DKIM",
    "TIP_CFGUNSUBURL": "Erweiterte Einstellung. Eine https://-Adresse, die den Empfänger mit einem Klick abmeldet; sie wird in der Kopfzeile List-Unsubscribe jeder Nachricht gesendet. Leer lassen, wenn Sie keine anbieten.",
    "TIP_CFGUNSUBMAIL": "Erweiterte Einstellung. Eine E-Mail-Adresse, die Abmeldewünsche empfängt (als mailto:-Verweis in der Kopfzeile List-Unsubscribe gesendet).",
    "TIP_CFGDKIMDOMAIN": "Erweiterte Einstellung. Die Domain, die die Nachrichten mit DKIM signiert, meist die Domain der Absenderadresse. Lassen Sie die drei DKIM-Einstellungen leer, um unsignierte Nachrichten zu senden.",
    "TIP_CFGDKIMSELECTOR": "Erweiterte Einstellung. Der DKIM-Selektor: Der öffentliche Schlüssel wird als TXT-Eintrag unter selektor._domainkey.domain veröffentlicht.",
    "TIP_CFGDKIMKEY": "Erweiterte Einstellung. Die PEM-Datei des privaten Schlüssels (RSA mit mindestens 1024 Bit oder Ed25519). Gespeichert wird nur der Pfad der Datei, nie der Schlüssel.",
    "TIP_CFGMAILCHECK": "Zeigt, ob die Einstellungen für Abmeldung und DKIM verwendet werden können: Die Schlüsseldatei wird auf diesem Computer gelesen und ihre Stärke geprüft (der veröffentlichte DNS-Eintrag wird nicht abgefragt).",
    "UI_DKIMOFF": "Nachrichten werden nicht mit DKIM signiert.",
    "UI_DKIMREADY": "Der DKIM-Schlüssel kann gelesen werden und ist stark genug (%algorithm%).",
    "UI_DKIMFILTER": "PEM-Schlüsseldateien|*.pem;*.key",
    "UI_OUTCOMESENT": "%sent% von %total% gesendet",
    "UI_DIGITGROUP": ".",
    "UI_RETRYFAILED": "Fehlgeschlagene erneut senden",
    "UI_SAVECSV": "Als CSV speichern...",
    "UI_CSVFILES": "CSV-Dateien|*.csv",
    "ERR_CSVWRITE": "Die Datei %file% konnte nicht geschrieben werden.",
    "ERR_CSVNOJOB": "Dieser Versand ist nicht mehr aufgezeichnet.",
    "UI_FAILEDLIST": "Fehlgeschlagene Empfänger und die Antworten des Servers:",
    "UI_COLOUTCOME": "Letzter Versand",
    "UI_MENUHISTORY": "&Versandverlauf",
    "TIP_MENUHISTORY": "Zeigt die bisherigen Versände mit ihren Zahlen; die Aufzeichnung jedes Versands kann als CSV-Datei gespeichert werden.",
    "DLG_HISTORY": "Versandverlauf",
    "UI_HISTACCOUNT": "Konto",
    "UI_HISTSUBJECT": "Betreff",
    "UI_HISTSTART": "Begonnen",
    "UI_HISTSENT": "Gesendet",
    "UI_HISTFAILED": "Fehlgeschlagen",
    "UI_HISTOPEN": "Offen",
    "UI_HISTTOTAL": "Empfänger",
    "UI_HISTEXPORT": "Als CSV exportieren...",
    "ERR_CMDLINE": "Zeile %line% der Skriptdatei wird nicht verstanden: \"%text%\". Zeilen nach der zehnten sind Zeilen der Form Name: Wert (Header, Unsubscribe-URL, Unsubscribe-Mail, DKIM-Domain, DKIM-Selector, DKIM-Key). Es wurde nichts gesendet.",
    "ERR_CMDHEADER": "Zeile %line% der Skriptdatei wird abgelehnt: %reason% Es wurde nichts gesendet.",
    "ERR_HDRRESERVED": "PostVane schreibt diese Kopfzeile selbst (From, To, Subject, Date, "
                       "Message-ID, MIME-Version, Content-*, DKIM-Signature, List-Unsubscribe*); "
                       "eine zweite lässt Empfänger die Nachricht ablehnen.",
    # Unicode texts: international addresses, the accounts file format.
    "ERR_SENDEAI": "Die Adresse '%addr%' enthält vor dem @ Zeichen, die nur ein Server mit "
                   "SMTPUTF8 annehmen kann, und dieser Server bietet es nicht an. An diese "
                   "Adresse wurde nichts gesendet.",
    "ERR_SENDIDN": "Die Domain der Adresse '%addr%' ist kein gültiger internationaler "
                   "Domainname.",
    "MSG_DATAUPGRADE": "Die Kontendatenbank im Format %version% (Windows-1252-Texte) wurde "
                       "gelesen; sie wird ab jetzt im Format 102 (Unicode-Texte) gespeichert.",
    "ERR_FIELDSQUOTE": "Zeile %line%: Ein Feld in Anführungszeichen wird nie geschlossen. Es wurde nichts importiert.",
    "ERR_FIELDSRAGGED": "Zeile %line% hat %found% Felder, die erste Zeile nennt aber %expected% Spalten. Es wurde nichts importiert.",
    "ERR_FIELDSEMPTY": "Die Datei nennt keine Spalten oder enthält unter der ersten Zeile keine Adressen. Es wurde nichts importiert.",
    "ERR_FIELDSNOADDR": "Zeile %line%: Keine Spalte heißt email, und keine enthält eine E-Mail-Adresse. Es wurde nichts importiert.",
    "ERR_FIELDSDUP": "Zeile 1 nennt die Spalte %name% zweimal. Es wurde nichts importiert.",
    "ERR_FIELDSOPEN": "Die Datenbank der Adressfelder %file% konnte nicht geöffnet oder geschrieben werden: %problem%",
    "ERR_FIELDSFILE": "Die Felderdatei wurde nicht gelesen: %problem%",
    "MSG_FIELDSIMPORTED": "%count% Adressen mit %columns% Feldern wurden importiert (%new% neu, %skipped% Zeilen ohne gültige Adresse übersprungen).",
    "ERR_SENDFIELD": "Der Platzhalter {{%name%}} nennt keine Spalte der Adressliste. Es wurde nichts gesendet.",
    "MSG_CHECKHEAD": "Prüfung vor dem Senden: %count% Empfänger, Nachrichtengröße %size%.",
    "MSG_CHECKDUP": "Warnung: %count% Adressen stehen mehr als einmal in der Liste.",
    "MSG_CHECKINVALID": "Warnung: %count% Adressen sind ungültig; das Senden an sie wird scheitern.",
    "MSG_CHECKNOVALUE": "Warnung: %count% Empfänger haben keinen Wert für einen Platzhalter und erhalten einen leeren Text.",
    "MSG_CHECKNOUNSUB": "Warnung: Die Liste hat mehr als 100 Empfänger, aber keine Abmelde-URL oder -Adresse ist eingestellt.",
    "MSG_CHECKSIZE": "Warnung: Die Nachricht ist %size% groß; viele Server lehnen Nachrichten über 10 MB ab.",
    "ERR_CHECKNONE": "Fehler: Die Liste hat keine Empfänger.",
    "ERR_CHECKFROM": "Fehler: Die Absenderadresse \"%addr%\" hat keine gültige Domain (etwa example.org).",
    "ERR_CHECKFAILED": "Die Prüfung vor dem Senden hat Fehler gefunden. Es wurde nichts gesendet.",
    "UI_PREVIEW": "Vorschau für Empfänger %number% von %count%: %addr%",
    "UI_PREVIEWPREV": "Voriger Empfänger",
    "UI_PREVIEWNEXT": "Nächster Empfänger",
    "UI_PREVIEWCAP": "Nachrichtenvorschau",
    "UI_PREVIEWBTN": "&Vorschau",
    "MSG_IMPORTLINES": "Ungültige Einträge in Zeile(n): %lines%",
    "UI_UPDRESTARTTIP": "Das Programm nach der Installation des Updates neu starten",
    "UI_UPDNEXTTIP": "Das Update herunterladen und vorbereiten",
    "TIP_MSGADD": "Schreibt eine neue Nachricht für dieses Konto, gleich welche Nachricht ausgewählt ist",
    "UI_MSGBTNADD": "Hin&zufügen",
    "UI_MSGBTNEDIT": "&Bearbeiten",
    "UI_MSGBTNDELETE": "&Löschen",
    "TIP_MSGBTNEDIT": "Bearbeitet die ausgewählte Nachricht",
    "UI_CHARSET01": "Arabisch (ISO)",
    "UI_CHARSET02": "ASCII",
    "UI_CHARSET03": "Baltisch (ISO)",
    "UI_CHARSET04": "Keltisch (ISO)",
    "UI_CHARSET05": "Mitteleuropäisch (ISO)",
    "UI_CHARSET06": "Kyrillisch (ISO)",
    "UI_CHARSET07": "Griechisch (ISO)",
    "UI_CHARSET08": "Hebräisch (ISO)",
    "UI_CHARSET09": "Latin 3 (ISO)",
    "UI_CHARSET10": "Latin 5 (ISO)",
    "UI_CHARSET11": "Latin 6 (ISO)",
    "UI_CHARSET12": "Latin 9 (ISO)",
    "UI_CHARSET13": "Litauisch (ISO)",
    "UI_CHARSET14": "Japanisch (ISO)",
    "UI_CHARSET15": "Japanisch (JIS)",
    "UI_CHARSET16": "Unicode (UTF-16)",
    "UI_CHARSET17": "Unicode (UTF-7)",
    "UI_CHARSET18": "Unicode (UTF-8)",
    "UI_CHARSET19": "Westeuropäisch (ISO)",
}

# Texts of the built-in modules, reached through the numbered-text providers.
GERMAN_MODULES = {
    "LIB_RDLG_FILTER": "Alle Dateien (*.*)",
    "LIB_RDLG_CREATE": "Erstellen",
    "LIB_RDLG_RELEASE": "Veröffentlicht",
    "LIB_RDLG_SYSINFO": "&Systeminformationen...",
    "LIB_RDLG_CLOSE": "Schließen",
    "LIB_RDLG_DONATE": "Spenden...",
    "LIB_RDLG_INPUTFIELD": "Texteingabe",
    "LIB_RDLG_OK": "OK",
    "LIB_RDLG_CANCEL": "Abbrechen",
    "LIB_APFN_HELPERR1": "Hilfe",
    "LIB_APFN_HELPERR2": "Die Hilfedatei %helpfile% wurde nicht gefunden.",
    "LIB_APFN_HELPERR3": "Zum Anzeigen der Hilfe wird ein Webbrowser benötigt. Möchten Sie "
                         "jetzt einen einrichten?",
    "LIB_INET_SENT": "Gesendet",
    "LIB_INET_RECV": "Empfangen",
    "LIB_INET_NONE": "Keine Antwort",
    "LIB_INET_AUTHERR1": "Anmeldefehler: Der Benutzername des Kontos fehlt.",
    "LIB_INET_AUTHERR2": "Anmeldefehler: Das Kennwort des Kontos fehlt.",
    "LIB_INET_AUTHSUCCESS": "Anmeldung erfolgreich!",
    "LIB_INET_CONNECT1": "Verbindung zu %server% wird hergestellt",
    "LIB_INET_CONNECT2": "Verbindung hergestellt!",
    "LIB_INET_AUTHTYPE": "Anmeldeverfahren",
    "LIB_INET_EMAILERR1": "Verbindung zu %server% fehlgeschlagen. Server oder Port ungültig "
                          "oder nicht erreichbar.",
    "LIB_INET_EMAILERR2": "Anmeldeverfahren wird nicht unterstützt.",
    "LIB_INET_EMAILERR3": "Für die Anmeldung fehlen Benutzername oder Kennwort.",
    "LIB_PROP_FALSE": "Falsch",
    "LIB_PROP_TRUE": "Wahr",
    "LIB_PROP_NO": "Nein",
    "LIB_PROP_YES": "Ja",
    "LIB_PROP_DISABLED": "Deaktiviert",
    "LIB_PROP_ENABLED": "Aktiviert",
    "LIB_PROP_OFF": "Aus",
    "LIB_PROP_ON": "Ein",
    "LIB_PROP_REMOVE": "Entfernen",
    "LIB_PROP_ADD": "Hinzufügen",
    "LIB_PROP_NOFONT": "(Keine Schrift gewählt)",
    "LIB_LRNW_TITLE": "Aktualisierung",
    "LIB_LRNW_DIAL": "Möchten Sie eine Internetverbindung herstellen und nach einer "
                     "Aktualisierung dieses Programms suchen?",
    "LIB_LRNW_WELCOME1": "Willkommen bei der Programmaktualisierung. Hier können Sie dieses "
                         "Programm automatisch herunterladen und aktualisieren, ohne selbst nach "
                         "Aktualisierungen suchen zu müssen",
    "LIB_LRNW_WELCOME2": "Zurzeit gibt es keine neuen Aktualisierungen für %apptitle%, bitte "
                         "versuchen Sie es später erneut",
    "LIB_LRNW_WELCOME3": "Für %apptitle% ist ein neues Aktualisierungspaket verfügbar!",
    "LIB_LRNW_WELCOME4": "Bitte wählen Sie 'Weiter', um mit der Aktualisierung fortzufahren...",
    "LIB_LRNW_WELCOME5": "Dies ist eine wichtige Aktualisierung; es wird empfohlen, sie jetzt "
                         "zu installieren",
    "LIB_LRNW_CONNECT": "Verbindung zu unserem Server wird hergestellt und Aktualisierungen "
                        "werden heruntergeladen, bitte warten...",
    "LIB_LRNW_INIT": "Download wird vorbereitet...",
    "LIB_LRNW_PROGRESS": "Download läuft...",
    "LIB_LRNW_COMPLETE": "Das Aktualisierungspaket wurde vollständig heruntergeladen",
    "LIB_LRNW_RESTART1": "Das Programm wird jetzt neu gestartet, um die Installation "
                         "abzuschließen",
    "LIB_LRNW_RESTART2": "Sie müssen das Programm beenden und neu starten, damit die Änderungen "
                         "wirksam werden",
    "LIB_LRNW_DONEPREV": "Die Aktualisierung wurde bereits heruntergeladen. Starten Sie das "
                         "Programm neu, um sie abzuschließen",
    "LIB_LRNW_NOARCHIVE": "Installationsfehler: Das Archiv wurde auf dem Server nicht gefunden",
    "LIB_LRNW_NOINSTALL": "Installationsfehler: Das Installationsprogramm konnte nicht "
                          "heruntergeladen werden",
    "LIB_LRNW_NOINFO": "Es konnten keine Aktualisierungsinformationen abgerufen werden. Bitte "
                       "versuchen Sie es später erneut",
    "LIB_LRNW_NOAPP": "Für dieses Produkt wurden keine Aktualisierungsinformationen gefunden. "
                      "Es wird möglicherweise nicht mehr unterstützt.",
    "LIB_LRNW_NORESULT": "Bei der Aktualisierung ist ein Fehler aufgetreten",
    "LIB_LRNW_FAILED1": "Die Software konnte jetzt nicht aktualisiert werden. Der Server ist "
                        "möglicherweise nicht erreichbar. Wenn Sie die Software selbst "
                        "aktualisieren möchten, besuchen Sie bitte unsere Website unter",
    "LIB_LRNW_RESTART": "Programm nach Abschluss &neu starten",
    "LIB_LRNW_CLOSE": "&Schließen",
    "LIB_LRNW_NEXT": "&Weiter >",
    "LIB_LRNW_CANCEL": "Abbrechen",
    "LIB_LRNW_BADSIGN": "Setup-Fehler: Das heruntergeladene Aktualisierungspaket konnte nicht "
                        "überprüft werden",
}


def program_keys():
    source = (ROOT / "src/lang/default_texts.cpp").read_text(encoding="utf-8")
    return re.findall(r'\{"([A-Z0-9_]+)",', source)


def main():
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "res/Languages/de.lng"
    keys = program_keys()
    missing = [key for key in keys if key not in GERMAN]
    extra = [key for key in GERMAN if key not in keys]
    if missing or extra:
        sys.exit(f"German table out of step: missing {missing}, unknown {extra}")
    lines = ["de,Deutsch",
             "Deutsche Texte für PostVane. Jede Zeile [SCHLÜSSEL]Text übersetzt einen Text;",
             "Zeilen vor dem ersten Schlüssel sind Kommentare."]
    lines += [f"[{key}]{GERMAN[key]}" for key in keys]
    lines += [f"[{key}]{text}" for key, text in GERMAN_MODULES.items()]
    text = "\r\n".join(lines) + "\r\n"
    text.encode("cp1252")  # every character must exist in the program's code page
    output.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


if __name__ == "__main__":
    main()
